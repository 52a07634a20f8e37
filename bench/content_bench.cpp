// Building stage records: done at every stage start and by the codex for first appearances.
#include <benchmark/benchmark.h>

#include "scripts/content_db.hpp"

namespace {

void BM_build_all_stages(benchmark::State& state) {
    for (auto _ : state) {
        for (int number = 1; number <= orvane::ContentDB::STAGE_COUNT; ++number) {
            orvane::StageRecord record = orvane::ContentDB::stage(number);
            benchmark::DoNotOptimize(record.monsters.data());
        }
    }
}
BENCHMARK(BM_build_all_stages);

}  // namespace
