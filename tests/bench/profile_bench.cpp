// What a profile's hotkey costs on the window's thread before its run starts, without the
// files: reading a profile and taking its page settings. Figures, not assertions.
#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/fake/fake_file_system.h"
#include "storage/data_folder.h"
#include "storage/profile_library.h"

namespace klikzo::bench {
namespace {

constexpr char kProfile[] =
    R"({"mode": "office", "key_key": "A", "key_count": "0", "key_delay": "90000", "key_hold": "20",)"
    R"( "mouse_point": "40,50", "seq_loop": "3", "profile_hotkey": "F6", "profile_page": "1"})";

void BM_LoadProfile(benchmark::State& state) {
    platform::FakeFileSystem files;
    DataFolder folder(files);
    ProfileLibrary profiles(files, folder);
    files.files[profiles.ProfilePath("甲")] = kProfile;
    const std::tm now{};
    for (auto _ : state) benchmark::DoNotOptimize(profiles.LoadProfile("甲", now));
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

void BM_TakePageSettings(benchmark::State& state) {
    platform::FakeFileSystem files;
    DataFolder folder(files);
    ProfileLibrary profiles(files, folder);
    files.files[profiles.ProfilePath("甲")] = kProfile;
    const ProfileLibrary::Loaded loaded = profiles.LoadProfile("甲", std::tm{});
    ConfigDocument settings(files, "/config.json");
    for (auto _ : state) settings.CopySettings(loaded.settings, SettingScope::Page);
}
BENCHMARK(BM_TakePageSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klikzo::bench
