// Fuzz target: any bytes from a chat server, in any cuts, go through the signed-in session
// without a crash, and what comes out holds: votes only for options 1 and up from a named
// viewer, replies made of whole lines that never break a line open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "voting/chat/ChatSession.h"
#include "voting/chat/VoteText.h"

using namespace quibb::voting;

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ChatSession session;
    std::string out;
    std::vector<Vote> votes;
    session.Begin({"quibbbot", ""}, "#show", out);
    out.clear();
    // Signed in and joined, then the bytes in cuts the first byte chooses.
    session.Receive(":s 001 quibbbot :hi\r\n:quibbbot!q@h JOIN #show\r\n", out, votes);
    const size_t cut = size ? 1 + data[0] % 64 : 1;
    for (size_t at = 0; at < bytes.size(); at += cut)
        session.Receive(bytes.substr(at, cut), out, votes);

    for (const Vote& v : votes) {
        Require(v.option >= 1);
        Require(!v.viewer.empty());
        Require(v.viewer.find_first_of("\r\n") == std::string::npos);
    }
    // Every reply is whole lines, each within the protocol's length.
    size_t start = 0;
    while (start < out.size()) {
        const size_t end = out.find("\r\n", start);
        Require(end != std::string::npos);
        const std::string_view line(out.data() + start, end - start);
        Require(line.find_first_of("\r\n") == std::string_view::npos);
        Require(line.size() <= 510);
        start = end + 2;
    }
    (void)ParseVote(bytes);
    return 0;
}
