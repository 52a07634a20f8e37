// The end of a normal run and the start of the next: the end-of-run overlay, the restart
// confirmation with its debt level picker, and the restart itself.
#pragma once

#include <cstdint>

namespace orvane {

class Main;

class RunEnd {
public:
    explicit RunEnd(Main& main);

    void _show_end(bool won);
    void _show_restart_confirmation();
    void _restart();

private:
    Main& main_;
};

}  // namespace orvane
