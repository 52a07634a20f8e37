// The sound effects and the music, checked as files: 16-bit PCM WAV effects of a sensible
// length, peaks below -1 dBFS and levels even across the set; the music an Ogg Vorbis stream
// of the stated length whose end flows into its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/assets/asset_files.hpp"
#include "tools/asset_gen/manifest.hpp"

namespace {

using asset_gen::AssetKind;
using asset_gen::AssetRow;

std::vector<const AssetRow*> rows_of(AssetKind kind) {
    std::vector<const AssetRow*> rows;
    for (const AssetRow& s : asset_gen::manifest())
        if (s.kind == kind) rows.push_back(&s);
    return rows;
}

TEST(SoundEffects, AreShortSoftMonoPcm) {
    for (const AssetRow* asset : rows_of(AssetKind::sound)) {
        SCOPED_TRACE(asset->path);
        const asset_test::Wav wav = asset_test::read_wav(asset->path);
        ASSERT_TRUE(wav.ok) << wav.problem;
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 44100);
        const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
        EXPECT_GE(seconds, asset->min_seconds);
        EXPECT_LE(seconds, asset->max_seconds);
        EXPECT_LT(asset_test::peak_dbfs(wav.samples), -1.0) << "peaks must stay below -1 dBFS";
        EXPECT_GT(asset_test::peak_dbfs(wav.samples), -12.0) << "far too quiet";
        // No click at either end.
        EXPECT_LT(std::abs(wav.samples.front()), 0.01f);
        EXPECT_LT(std::abs(wav.samples.back()), 0.01f);
    }
}

TEST(SoundEffects, HaveEvenLevels) {
    double loudest = -200, quietest = 0;
    std::string loud_id, quiet_id;
    for (const AssetRow* asset : rows_of(AssetKind::sound)) {
        const asset_test::Wav wav = asset_test::read_wav(asset->path);
        ASSERT_TRUE(wav.ok) << asset->path;
        const double rms = asset_test::rms_dbfs(wav.samples);
        if (rms > loudest) loudest = rms, loud_id = asset->path;
        if (rms < quietest) quietest = rms, quiet_id = asset->path;
    }
    EXPECT_LT(loudest - quietest, 12.0) << loud_id << " is much louder than " << quiet_id;
}

TEST(SoundEffects, DifferFromEachOther) {
    // Two ids sharing one recipe by mistake would write identical files.
    std::vector<std::vector<float>> seen;
    for (const AssetRow* asset : rows_of(AssetKind::sound)) {
        const asset_test::Wav wav = asset_test::read_wav(asset->path);
        for (const auto& other : seen) EXPECT_NE(other, wav.samples) << asset->path << " repeats another effect";
        seen.push_back(wav.samples);
    }
}

TEST(Music, IsAVorbisLoopOfTheStatedLength) {
    const std::vector<const AssetRow*> music = rows_of(AssetKind::music);
    ASSERT_EQ(music.size(), 1u);
    const asset_test::Ogg ogg = asset_test::read_ogg(music[0]->path);
    ASSERT_TRUE(ogg.ok) << music[0]->path << " does not decode as Ogg Vorbis";
    EXPECT_EQ(ogg.channels, 2);
    EXPECT_EQ(ogg.rate, 44100);
    const double seconds = static_cast<double>(ogg.samples.size()) / ogg.channels / ogg.rate;
    EXPECT_GE(seconds, music[0]->min_seconds);
    EXPECT_LE(seconds, music[0]->max_seconds);
    EXPECT_LT(asset_test::peak_dbfs(ogg.samples), 0.0);
    EXPECT_GT(asset_test::rms_dbfs(ogg.samples), -30.0) << "the music is nearly silent";
}

TEST(Music, EndFlowsIntoItsStart) {
    const asset_test::Ogg ogg = asset_test::read_ogg(rows_of(AssetKind::music)[0]->path);
    ASSERT_TRUE(ogg.ok);
    const size_t frames = ogg.samples.size() / static_cast<size_t>(ogg.channels);
    ASSERT_GT(frames, 1000u);
    for (int c = 0; c < ogg.channels; ++c) {
        // The jump from the last sample back to the first must look like any step inside the
        // music, not like a cut.
        std::vector<float> steps;
        for (size_t f = 1; f < frames; ++f)
            steps.push_back(std::abs(ogg.samples[f * ogg.channels + c] - ogg.samples[(f - 1) * ogg.channels + c]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
        const float typical_large_step = steps[steps.size() * 999 / 1000];
        const float seam = std::abs(ogg.samples[static_cast<size_t>(c)] - ogg.samples[(frames - 1) * ogg.channels + c]);
        EXPECT_LE(seam, typical_large_step) << "channel " << c << " clicks at the loop point";
    }
}

}  // namespace
