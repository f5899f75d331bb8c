// Which chat messages are votes. A vote is a message that is, apart from spaces or tabs around
// it, nothing but one of:
//   N          the option's number as shown beside the buttons, 1 for the first
//   !vote N    the word in any case, then at least one space or tab, then the number
//   +N         a plus sign directly followed by the number
// where N is 1 to 9 ASCII digits and not 0 ("02" is 2). Anything else is chat, not a vote:
// other text around the number, signs other than that one plus, a second number, decimals,
// digits from other scripts, control bytes. The game decides which votes count (the first of
// each viewer on a page, only for options it shows).
#pragma once

#include <optional>
#include <string_view>

namespace quibb::voting {

// The option number a message votes for (1-based, as shown), or none when it is not a vote.
std::optional<int> ParseVote(std::string_view text);

}  // namespace quibb::voting
