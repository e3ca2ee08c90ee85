#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine::web {

// The name=value pairs of a URL query ("a=1&b=two%20words"), decoded: '+' is a space and %XX a
// byte. The query is outside input: a pair that does not decode (a broken %-escape, a name that is
// empty, a byte below 0x20) is left out and described in `problems`, never guessed at; a name that
// comes twice keeps its last value, as later settings win. A pair without '=' has the value "".
class UrlQuery {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    static Pairs parse(const std::string& query, std::vector<std::string>* problems = nullptr);
    // Decodes one part; false when it is not validly encoded.
    static bool decode(const std::string& text, std::string& out);

    // Pairs longer than this are refused: nothing the game takes is that long.
    static constexpr std::size_t kMaxPartLength = 256;
};

}  // namespace engine::web
