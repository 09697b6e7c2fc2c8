#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/session.h"
#include "engine/uci.h"
#include "fuzzing.h"

namespace {

// A link whose process starts at once and does whatever it is told.
class QuietLink : public pelmo::EngineLink {
public:
    void start() override {}
    void send(std::string_view) override {}
    void end() override {}
    void arm(int) override {}
    void disarm() override {}
};

}  // namespace

// An engine's output is outside input: any bytes, in any order and at any moment, must leave the
// session whole and its analysis bounded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLink link;
    pelmo::EngineSession session(link, pelmo::EngineSettings{});
    session.analyse({"8/8/8/8/8/8/8/K1k5 b - - 0 1", pelmo::Side::Black});
    session.started();
    pelmo::uci::LineSplitter lines(256);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lines.feed(bytes, [&](std::string_view line) {
        session.received(line);
        // A new position now and then, as edits bring them while the engine talks.
        if (line.size() % 7 == 0) session.analyse({"8/8/8/8/8/8/8/K1k5 w - - 0 1", pelmo::Side::White});
    });
    const pelmo::EngineReport& report = session.report();
    pelmo::fuzzing::require(report.analysis.line.size() <= pelmo::uci::MaxLineMoves);
    pelmo::fuzzing::require(report.engineName.size() <= 200);
    for (const std::string& move : report.analysis.line) pelmo::fuzzing::require(pelmo::uci::isMove(move));
    return 0;
}
