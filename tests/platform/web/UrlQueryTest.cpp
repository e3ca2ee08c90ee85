/*
 * Feeds query strings to UrlQuery::parse and checks both results at once: the decoded pairs and
 * the problems reported for the parts it refuses. A refused part is left out while the parts
 * around it are still decoded.
 */
#include "platform/web/UrlQuery.h"

#include <gtest/gtest.h>

namespace {

using engine::web::UrlQuery;

// `problems` holds fragments, so a message may be reworded around them, but their number and order
// must match.
struct QueryCase {
    const char* name;
    std::string query;
    UrlQuery::Pairs pairs;
    std::vector<std::string> problems;  // parts of each problem's text, in order
};

// Makes googletest print the case's name instead of the raw bytes of the struct.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlQueryCases : public testing::TestWithParam<QueryCase> {};

TEST_P(UrlQueryCases, DecodesWhatIsValidAndReportsTheRest) {
    const QueryCase& c = GetParam();
    std::vector<std::string> problems;
    EXPECT_EQ(UrlQuery::parse(c.query, &problems), c.pairs);
    // Must stop the test on a mismatch, as the loop below uses one index for both lists.
    ASSERT_EQ(problems.size(), c.problems.size()) << testing::PrintToString(problems);
    for (std::size_t i = 0; i < problems.size(); ++i)
        EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
}

// In LaterWins the first seed leaves no trace: only 5 remains.
INSTANTIATE_TEST_SUITE_P(
    Queries, UrlQueryCases,
    testing::Values(
        QueryCase{"Empty", "", {}, {}},
        QueryCase{"Plain", "video_ready=1&level=3", {{"video_ready", "1"}, {"level", "3"}}, {}},
        QueryCase{"EscapesAndSpaces",
                  "a%5Fb=two+words%21&c=%e2%9c%93",
                  {{"a_b", "two words!"}, {"c", "\xe2\x9c\x93"}},
                  {}},
        QueryCase{"NoValue", "video_ready&x=", {{"video_ready", ""}, {"x", ""}}, {}},
        QueryCase{"EmptyPartsSkipped", "&&a=1&", {{"a", "1"}}, {}},
        QueryCase{"LaterWins", "seed=1&level=2&seed=5", {{"level", "2"}, {"seed", "5"}}, {}},
        QueryCase{"ValueWithEquals", "k=a=b", {{"k", "a=b"}}, {}},
        QueryCase{"BrokenEscapes",
                  "a=%zz&b=%4&c=%&d=ok",
                  {{"d", "ok"}},
                  {"'a=%zz' is not validly encoded", "'b=%4'", "'c=%'"}},
        QueryCase{"ControlCharactersRefused",
                  "a=line%0Abreak&b=%00&c=1",
                  {{"c", "1"}},
                  {"'a=line%0Abreak' is not validly encoded", "'b=%00'"}},
        QueryCase{"NoName", "=1&b=2", {{"b", "2"}}, {"'=1' has no name"}},
        QueryCase{"TooLong", "a=" + std::string(300, 'x') + "&b=1", {{"b", "1"}}, {"is longer than 256"}}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

}  // namespace
