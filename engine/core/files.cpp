#include "engine/core/files.hpp"

#include <cstdio>
#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Flushes the folder holding `path` to disk, so the rename that put the file there survives a
// power cut. The browser's file system keeps no folder to sync (the host persists it), and
// Windows cannot open a folder this way: both count as done. A file system that cannot sync
// folders (EINVAL) counts as done too.
bool sync_parent_folder(const std::string& path) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    (void)path;
    return true;
#else
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
#endif
}

}  // namespace

std::optional<std::string> read_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string contents;
    char buffer[16384];
    bool failed = false;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        contents.append(buffer, got);
        if (got < sizeof buffer) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) return std::nullopt;
    return contents;
}

bool write_file_atomic(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    ok = std::fflush(file) == 0 && ok;
#if !defined(_WIN32)
    ok = ok && ::fsync(::fileno(file)) == 0;
#endif
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temporary.c_str());
        return false;
    }
    // The new file is in place; false here means it may not outlive a power cut.
    return sync_parent_folder(path);
}

bool file_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool copy_file(const std::string& from, const std::string& to) {
    auto contents = read_file(from);
    return contents && write_file_atomic(to, *contents);
}

}  // namespace engine
