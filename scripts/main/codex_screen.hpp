// The exploration codex screens: four tabs of cards, each entry's page, the sets' progress.
#pragma once

namespace orvane {

class Main;

class CodexScreen {
public:
    explicit CodexScreen(Main& main);

    void _show_records();

private:
    Main& main_;
};

}  // namespace orvane
