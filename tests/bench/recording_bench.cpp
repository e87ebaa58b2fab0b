// Speed and memory of the recording path: reading recordings, the recorder's
// append inside the hook, the hook callbacks with big tables bound and with a
// recorder attached, and saving. Figures, not assertions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "capture/hook_hub.h"
#include "capture/recorder.h"
#include "capture/recording_format.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_hook_system.h"
#include "platform/message_poster.h"
#include "platform/win32_constants.h"
#include "recording_fixture.h"
#include "storage/data_folder.h"
#include "storage/log.h"

namespace klikzo::bench {
namespace {

size_t HeapInUse() {
#if defined(__GLIBC__)
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

// Median, p99 and worst of per-call times, as counters of the benchmark.
void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}

template <typename Call>
double Micros(Call call) {
    const auto a = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count();
}

void BM_ReadRecording(benchmark::State& state) {
    const auto events = static_cast<size_t>(state.range(0));
    const std::string text = RecordingText(events);
    double bytesPerEvent = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        RecordingParser parser;
        // In the blocks the file system hands over.
        for (size_t at = 0; at < text.size(); at += 1 << 20) parser.Feed(std::string_view(text).substr(at, 1 << 20));
        EventList list = parser.Finish();
        bytesPerEvent = static_cast<double>(HeapInUse() - before) / static_cast<double>(list.size());
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["bytes_per_event"] = bytesPerEvent;
    state.counters["file_bytes_per_event"] = static_cast<double>(text.size()) / static_cast<double>(events);
}
BENCHMARK(BM_ReadRecording)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RecorderAppend(benchmark::State& state) {
    const auto events = static_cast<size_t>(state.range(0));
    std::vector<double> micros(events);
    for (auto _ : state) {
        Recorder recorder;
        for (size_t i = 0; i < events; ++i) {
            // What the window's thread does every 100 ms while recording; a
            // person makes far fewer than 10,000 events in that time.
            if (i % 10000 == 0) recorder.KeepSpareChunks();
            micros[i] = Micros([&] {
                if (i % 2) {
                    recorder.AddKey(true, 65, 30);
                } else {
                    recorder.AddButton(0, true, static_cast<int>(i % 1000), 5);
                }
            });
        }
    }
    ReportLatencies(state, micros);
}
BENCHMARK(BM_RecorderAppend)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same timing around nothing, for about as long as the appends take: what the machine
// alone puts into a worst case.
void BM_TimedNothing(benchmark::State& state) {
    const auto calls = static_cast<size_t>(state.range(0));
    std::vector<double> micros(calls);
    for (auto _ : state) {
        for (size_t i = 0; i < calls; ++i) micros[i] = Micros([&] { benchmark::DoNotOptimize(i); });
    }
    ReportLatencies(state, micros);
}
BENCHMARK(BM_TimedNothing)->Arg(3500000)->Iterations(1)->Unit(benchmark::kMillisecond);

class DroppingPoster : public platform::MessagePoster {
public:
    bool Post(platform::WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
    std::vector<platform::PostedMessage> Collect(platform::WindowHandle) override { return {}; }
};

// Key presses of a bound key and clicks of a bound button, with a 1,000,000-event
// recording bound to both; with range 1 a recorder is attached as well.
void BM_HookCallback(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    constexpr size_t kCalls = 1000000;
    platform::FakeFileSystem files;
    DataFolder folder(files);
    Log log(files, folder);
    platform::FakeHookSystem hooks;
    DroppingPoster poster;
    HookHub hub(hooks, poster, log);
    hub.Install(1);
    const auto bound = std::make_shared<const EventList>(ParseRecording(RecordingText(1000000)));
    hub.SetBindings({{0x42, bound}}, {{0, bound}});
    Recorder recorder;
    if (recording) hub.AttachRecorder(&recorder);
    std::vector<double> micros(kCalls);
    for (auto _ : state) {
        for (size_t i = 0; i < kCalls; ++i) {
            if (i % 10000 == 0) recorder.KeepSpareChunks();
            micros[i] = Micros([&] {
                if (i % 2) {
                    hooks.Key(win::kWmKeyDown, 0x42, 0x30);
                } else {
                    hooks.Mouse(win::kWmLButtonDown, {static_cast<int>(i % 100), 3});
                }
            });
        }
    }
    hub.DetachRecorder();
    ReportLatencies(state, micros);
}
BENCHMARK(BM_HookCallback)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveRecording(benchmark::State& state) {
    const auto events = static_cast<size_t>(state.range(0));
    double now = 0;
    Recorder recorder([&now] { return now; });
    FillRecorder(recorder, now, events);
    const EventList taken = recorder.TakeEvents();
    for (auto _ : state) {
        const std::string text = FormatRecording(taken, EventFilter{true, true});
        std::ofstream("/tmp/klikzo-bench-save.txt", std::ios::binary) << text;
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SaveRecording)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klikzo::bench

BENCHMARK_MAIN();
