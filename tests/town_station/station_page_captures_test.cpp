// Pictures of the station page to look at: the project tab at stage 0 and during the build of
// stage 3, and the completion banner, each with motion on and reduced.
#include "tests/town_station/station_page_support.hpp"

namespace town_station_test {
namespace {

class StationPageCaptures : public StationPageScreen, public testing::WithParamInterface<bool> {
protected:
    std::string suffix() const { return GetParam() ? "_reduced" : "_motion"; }
};

TEST_P(StationPageCaptures, ProjectAtStageZero) {
    open_station(0, "project", GetParam());
    harness->step_seconds(0.5);
    write_capture("station_stage0" + suffix());
    EXPECT_TRUE(harness->textures().failed_loads().empty());
}

TEST_P(StationPageCaptures, ProjectDuringTheThirdBuild) {
    orvane::PurificationView& page = open_station(3, "project", GetParam());
    run_build(18);
    page.refresh();
    harness->step_seconds(0.6);
    write_capture("station_stage3_build" + suffix());
    EXPECT_TRUE(harness->textures().failed_loads().empty());
}

TEST_P(StationPageCaptures, CompletionBanner) {
    orvane::PurificationView& page = open_station(0, "project", GetParam());
    harness->step_seconds(0.5);
    ASSERT_TRUE(project().start_build(*main->cultivation, *main->beaver_state));
    page.refresh();
    harness->step_seconds(0.5);
    ASSERT_TRUE(page.completion_banner->is_visible());
    write_capture("station_banner" + suffix());
}

INSTANTIATE_TEST_SUITE_P(Motion, StationPageCaptures, testing::Bool());

}  // namespace
}  // namespace town_station_test
