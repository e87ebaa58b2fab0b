// Speed and memory of the recording editor's edits and their undo on a million
// events. Figures, not assertions.
#include <benchmark/benchmark.h>

#include <chrono>

#include "capture/recording_format.h"
#include "model/edit_undo.h"
#include "model/event_edit.h"
#include "recording_fixture.h"

namespace klikzo::bench {
namespace {

constexpr size_t kEvents = 1000000;

const EventList& MillionEvents() {
    static const EventList events = ParseRecording(RecordingText(kEvents));
    return events;
}

EventList Copy(const EventList& from) {
    EventList copy;
    copy.ReserveChunks(from.size() / EventList::kChunkSize + 1);
    for (const RecordedEvent& e : from) copy.Append(e);
    return copy;
}

EventSelection EveryOther(size_t size) {
    EventSelection selection;
    for (size_t i = 0; i < size; i += 2) selection.Add(i);
    return selection;
}

EventSelection Selection(int which) {
    return which == 0 ? EveryOther(kEvents) : EventSelection::Range(kEvents / 4, kEvents / 4 + kEvents / 2);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The edit alone is timed; the fresh list each pass is not. Arg 1 times its undo instead.
// A few passes each: every pass copies the million events first.
void RunEdit(benchmark::State& state, const EventEdit& edit, bool timeUndo) {
    size_t undoBytes = 0, after = 0;
    for (auto _ : state) {
        EventList events = Copy(MillionEvents());
        auto start = std::chrono::steady_clock::now();
        EditResult result = ApplyEdit(events, edit);
        double seconds = Seconds(start);
        if (timeUndo) {
            start = std::chrono::steady_clock::now();
            RevertEdit(events, result.undo);
            seconds = Seconds(start);
        }
        state.SetIterationTime(seconds);
        undoBytes = result.undo.Bytes();
        after = events.size();
    }
    state.counters["undo_MB"] = static_cast<double>(undoBytes) / 1e6;
    state.counters["events_after"] = static_cast<double>(after);
}

void BM_Delete500k(benchmark::State& state) {
    RunEdit(state, EventEdit::Delete(Selection(static_cast<int>(state.range(0)))), state.range(1) != 0);
}
// Arg 0: every other event, 1: one half-range. Arg 1: 0 the delete, 1 its undo.
BENCHMARK(BM_Delete500k)
    ->ArgNames({"half_range", "undo"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_SetInterval500k(benchmark::State& state) {
    RunEdit(state, EventEdit::SetInterval(EveryOther(kEvents), 16), state.range(0) != 0);
}
BENCHMARK(BM_SetInterval500k)->ArgName("undo")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ThinMovesAll(benchmark::State& state) {
    RunEdit(state, EventEdit::ThinMoves({}, 10, 100), state.range(0) != 0);
}
BENCHMARK(BM_ThinMovesAll)->ArgName("undo")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klikzo::bench
