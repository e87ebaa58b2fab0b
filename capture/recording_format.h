#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/event_list.h"

namespace klikzo {

// Which events a saved recording keeps: the user may leave out the mouse or the
// keyboard. Events of any other family are always kept.
struct EventFilter {
    bool keepMouse = true;
    bool keepKeyboard = true;
    bool Keeps(const RecordedEvent& event) const {
        if (event.family == EventFamily::Mouse) return keepMouse;
        if (event.family == EventFamily::Key) return keepKeyboard;
        return true;
    }
};

// One event as a line of a recording file, without its line feed: the members
// in the recorder's order, in the compact JSON layout.
void AppendEventLine(std::string& out, const RecordedEvent& event);

// A recording file: each kept event's line followed by a line feed. No events
// give an empty file.
std::string FormatRecording(const EventList& events, EventFilter filter = {});

// Reads a recording file piece by piece, so that the whole text never has to be
// held: every line that holds a JSON object becomes an event, in line order.
// Blank lines, line ends of either kind, a byte-order mark and lines that are
// not objects are passed over quietly, so a file edited by hand still plays
// what it can. Members a line lacks or holds in another type read as 0, "" or
// "left"; a number that is not finite reads as 0.
//
// A line longer than 4 KB is no event of ours; it is skipped unread, so that a
// file of one endless line costs no more memory than a short one.
class RecordingParser {
public:
    static constexpr size_t kMaxLineBytes = 4096;

    // Events past `maxEvents` are not kept, and TooManyEvents tells of them.
    explicit RecordingParser(size_t maxEvents = SIZE_MAX) : maxEvents_(maxEvents) {}

    // Any split of the text will do.
    void Feed(std::string_view bytes);
    // The last line counts without a line feed too.
    EventList Finish();
    // Lines skipped for their length.
    size_t LongLines() const { return longLines_; }
    bool TooManyEvents() const { return tooManyEvents_; }

private:
    void ParseLine(std::string_view line);
    // Takes the rest of a line that an earlier piece began.
    void Continue(std::string_view part);

    std::string partial_;       // the start of a line that the next piece ends
    bool skippingLine_ = false; // the line under way is too long
    size_t longLines_ = 0;
    const size_t maxEvents_;
    bool tooManyEvents_ = false;
    EventList events_;
};

EventList ParseRecording(std::string_view bytes);

// The text FormatRecording gives, a piece of about kPieceBytes at a time: the text of a
// million events need never be held whole (nor its memory be found anew at every save).
class RecordingTextPieces {
public:
    static constexpr size_t kPieceBytes = 1 << 20;

    RecordingTextPieces(const EventList& events, EventFilter filter = {});
    // The next piece, whole lines, valid until the next call; empty at the end.
    std::string_view Next();

private:
    const EventList& events_;
    const EventFilter filter_;
    size_t next_ = 0;
    std::string piece_;
};

}  // namespace klikzo
