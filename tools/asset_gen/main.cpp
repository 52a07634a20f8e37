// asset_gen: writes every image, sound and the music that the game loads, at the paths of the
// manifest, into a build tree. Deterministic: the same source gives the same files.
//
//   asset_gen --out <build dir> [--contact-sheets <dir>] [--only <path prefix>]
//             [--zoom <manifest path> <factor> <png>]
//
// Files go to <build dir>/<manifest path> ("assets/..."). With --contact-sheets it also writes
// pages showing every image at its real size (and small ones at 2x) for review.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/asset_gen/audio.hpp"
#include "tools/asset_gen/contact_sheet.hpp"
#include "tools/asset_gen/manifest.hpp"
#include "tools/asset_gen/painters.hpp"

namespace fs = std::filesystem;
using namespace asset_gen;

namespace {

// An empty string means the option was not given; the code in main tests for that to switch the
// zoom, the filter and the contact sheets on.
struct Options {
    std::string out;
    std::string contact_dir;
    std::string only;
    std::string zoom_path;  // review aid: write one image scaled up
    int zoom_factor = 4;
    std::string zoom_out;
};

// Returns false for an unknown option, for a missing value or when --out is absent, and `o` may
// then be partly filled. If an option is repeated, the last value wins.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves the loop's own i past it, so the value is not read as
        // an option. Whatever follows is accepted, even text that begins with dashes.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        if (arg == "--out") {
            if (!value(o.out)) return false;
        } else if (arg == "--contact-sheets") {
            if (!value(o.contact_dir)) return false;
        } else if (arg == "--only") {
            if (!value(o.only)) return false;
        } else if (arg == "--zoom") {
            std::string factor;
            // || runs left to right, so the three values are taken in the order path, factor,
            // file, and the first missing one ends the parse.
            if (!value(o.zoom_path) || !value(factor) || !value(o.zoom_out)) return false;
            // atoi gives 0 for text that is not a number, so such input, like zero or a negative
            // factor, becomes 1.
            o.zoom_factor = std::max(1, std::atoi(factor.c_str()));
        } else {
            return false;
        }
    }
    // --out is demanded for --zoom as well, though that branch writes only to its own file.
    return !o.out.empty();
}

// The surface borrows the image's pixels instead of copying them, so `img` must outlive it;
// freeing the surface leaves them alone. The cast drops const only because SDL takes a plain
// pointer, and saving just reads. The row length of width * 4 relies on Rgba being four bytes in
// the order r, g, b, a.
bool save_png(const std::string& path, const Image& img) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(img.pixels().data()), img.width(), img.height(), 32, img.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Builds the full registry before any thread starts. main holds the result as const, and the
// workers look painters up in it without a lock.
Painters all_painters() {
    Painters p;
    add_ui_painters(p);
    add_icon_painters(p);
    add_item_painters(p);
    add_monster_painters(p);
    add_effect_painters(p);
    add_creature_painters(p);
    add_terrain_painters(p);
    add_world_painters(p);
    add_station_painters(p);
    return p;
}

}  // namespace

// Exit codes: 2 for bad arguments, 1 when the zoom, the manifest check or any asset fails, 0
// otherwise.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: asset_gen --out <build dir> [--contact-sheets <dir>] [--only <prefix>]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const Painters painters = all_painters();
    // Zooming paints one image and returns before the manifest check, so a painter can be looked
    // at before it has a manifest row.
    if (!options.zoom_path.empty()) {
        const Painter* painter = painters.find(options.zoom_path);
        if (!painter) return 1;
        Image img = (*painter)();
        // Snapped to the palette as in a normal run, so the enlarged image shows the colours the
        // game file would have.
        quantise(img);
        IMG_Init(IMG_INIT_PNG);
        return save_png(options.zoom_out, upscale(img, options.zoom_factor)) ? 0 : 1;
    }

    // The manifest and the painters must match one to one.
    int problems = 0;
    // (A partial run with --only skips rows without a painter, for work in progress.)
    for (const AssetRow& asset : manifest()) {
        if (asset.kind == AssetKind::image && !painters.find(asset.path) && options.only.empty()) {
            std::fprintf(stderr, "asset_gen: no painter for %s\n", asset.path.c_str());
            ++problems;
        }
    }
    // The opposite direction is checked even with --only: a painter whose path has no image row
    // always stops the run. Problems are counted rather than returned at once, so one run lists
    // them all.
    for (const auto& [path, painter] : painters.all()) {
        const AssetRow* asset = find_asset(path);
        if (!asset || asset->kind != AssetKind::image) {
            std::fprintf(stderr, "asset_gen: painter without a manifest row: %s\n", path.c_str());
            ++problems;
        }
    }
    if (problems) return 1;

    // Holds pointers into the manifest, whose rows must stay in place until the workers are
    // joined.
    std::vector<const AssetRow*> jobs;
    for (const AssetRow& asset : manifest())
        if (asset.path.rfind(options.only, 0) == 0 && (asset.kind != AssetKind::image || painters.find(asset.path)))
            jobs.push_back(&asset);
    // The music takes longest: start it first.
    std::stable_partition(jobs.begin(), jobs.end(), [](const AssetRow* s) { return s->kind == AssetKind::music; });

    IMG_Init(IMG_INIT_PNG);
    // Guards `kept`, `errors` and `counts` while the workers run. Painting, synthesis and file
    // writing happen outside it, so they can overlap.
    std::mutex lock;
    std::map<std::string, Image> kept;  // for the contact sheets
    std::vector<std::string> errors;
    std::atomic<size_t> next{0};
    // Indexed by the numeric value of AssetKind, so the enum must stay within 0 to 2 and in the
    // order image, sound, music that the summary prints.
    int counts[3] = {0, 0, 0};

    auto worker = [&] {
        // next++ is atomic, so each index goes to exactly one worker. With three jobs and two
        // workers, 0, 1 and 2 are handed out once each, and a worker that draws 3 or more stops.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const AssetRow& asset = *jobs[i];
            const fs::path target = fs::path(options.out) / asset.path;
            std::error_code ec;
            // The error_code form does not throw for file system errors, which matters because an
            // exception leaving a thread ends the program. A folder that could not be made shows
            // up as a failed write below.
            fs::create_directories(target.parent_path(), ec);
            std::string error;
            if (asset.kind == AssetKind::image) {
                // Painters run on several threads at once, so they must not change shared state
                // without their own locking.
                Image img = (*painters.find(asset.path))();
                // A wrong size is caught before saving, so no file is written for that image in
                // this run.
                if (img.width() != asset.width || img.height() != asset.height) {
                    error = asset.path + ": painted " + std::to_string(img.width()) + "x" + std::to_string(img.height()) +
                            ", manifest says " + std::to_string(asset.width) + "x" + std::to_string(asset.height);
                } else {
                    quantise(img);
                    // SDL keeps its error text per thread, so it has to be read here, on the
                    // thread where the save failed.
                    if (!save_png(target.string(), img)) error = asset.path + ": cannot write PNG: " + IMG_GetError();
                    if (!options.contact_dir.empty()) {
                        // This guard must end with its block: the same mutex is locked again at
                        // the end of the job, and a std::mutex locked twice by one thread can
                        // deadlock. The image is moved out only after it has been saved.
                        std::lock_guard<std::mutex> guard(lock);
                        kept.emplace(asset.path, std::move(img));
                    }
                }
            } else if (asset.kind == AssetKind::sound) {
                // The recipe id is the file name without folder or extension: "click.wav" gives
                // "click".
                const std::string id = fs::path(asset.path).stem().string();
                const std::vector<float> samples = synth_effect(id);
                if (samples.empty()) error = asset.path + ": no recipe for sound id " + id;
                else if (!write_wav(target.string(), samples)) error = asset.path + ": cannot write WAV";
            } else {
                if (!write_ogg(target.string(), compose_music(), 2)) error = asset.path + ": cannot write OGG";
            }
            std::lock_guard<std::mutex> guard(lock);
            if (!error.empty()) errors.push_back(error);
            else ++counts[static_cast<int>(asset.kind)];
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, and the outer max turns that
    // into one thread. A machine with 32 threads is held to 16.
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    // After the joins no worker is left, so the code below reads `errors`, `kept` and `counts`
    // without the lock.
    for (std::thread& t : pool) t.join();

    // Sheets are made only when every job succeeded. With --only, `kept` holds just the matching
    // images, so the sheets cover that part alone.
    if (!options.contact_dir.empty() && errors.empty()) {
        fs::create_directories(options.contact_dir);
        for (const std::string& page : write_contact_sheets(kept, options.contact_dir, save_png))
            std::printf("asset_gen: contact sheet %s\n", page.c_str());
    }
    IMG_Quit();

    // Errors come in the order the jobs finished, which can differ from run to run.
    for (const std::string& e : errors) std::fprintf(stderr, "asset_gen: %s\n", e.c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("asset_gen: %d images, %d sounds, %d music into %s/assets in %.2f s\n", counts[0], counts[1],
                counts[2], options.out.c_str(), seconds);
    return errors.empty() ? 0 : 1;
}
