/*
 * Checks how CSV text is cut into rows and cells. Two parameterised suites feed single strings to
 * the line splitter and to the static string splitter, and compare whole vectors so that a lost or
 * extra empty piece shows. The plain tests load several lines, from a file in temporary content or
 * straight from memory, and read them back by row and column. A file is written before the reader
 * opens it, and tests that need a reader build their own, so no rows carry over.
 */
#include "Classes/data/HCSVFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempContent.h"

namespace {

using Fields = std::vector<std::string>;

// The name becomes the suffix of the generated test's name, so it must be unique within the suite
// and may hold no spaces.
struct SplitCase {
    const char* name;
    std::string line;
    Fields fields;
};

class CsvLineSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvLineSplit, CutsTheLineIntoFields) {
    HCSVFile reader(",");
    Fields fields;
    int n = reader.split(fields, GetParam().line);
    EXPECT_EQ(fields, GetParam().fields);
    // The return value has to agree with the vector, so a caller may use either as the field
    // count.
    EXPECT_EQ(n, static_cast<int>(GetParam().fields.size()));
}

// Separators outside quotes cut one field more than their number, so "," gives two empty fields.
// Inside quotes a comma is text and a doubled quote stands for one: "a""b,c" reads as a"b,c.
INSTANTIATE_TEST_SUITE_P(
    Dialect, CsvLineSplit,
    testing::Values(
        SplitCase{"Plain", "a,b,c", {"a", "b", "c"}}, SplitCase{"EmptyMiddleField", "x,,y", {"x", "", "y"}},
        SplitCase{"OneCommaIsTwoEmptyFields", ",", {"", ""}},
        SplitCase{"TrailingSeparatorAddsAnEmptyField", "a,b,", {"a", "b", ""}},
        SplitCase{"DoubledQuoteAndCommaInsideQuotes", "\"a\"\"b,c\"", {"a\"b,c"}},
        SplitCase{"TextAfterTheClosingQuoteIsKept", "\"ab\"cd,x", {"abcd", "x"}},
        SplitCase{"UnclosedQuoteRunsToTheEnd", "\"ab,c", {"ab,c"}},
        SplitCase{"QuoteInsideAPlainFieldIsOrdinary", "a\"b,c", {"a\"b", "c"}},
        SplitCase{"QuotedEmptyField", "\"\",x", {"", "x"}},
        SplitCase{"CarriageReturnStaysInTheLastField", "a,b\r", {"a", "b\r"}},
        SplitCase{"BytesPassThrough", "tip,\xe4\xba\xa4\xe6\x8d\xa2", {"tip", "\xe4\xba\xa4\xe6\x8d\xa2"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

struct StringSplitCase {
    const char* name;
    std::string text;
    Fields parts;
};

class CsvStringSplit : public testing::TestWithParam<StringSplitCase> {};

TEST_P(CsvStringSplit, DropsEmptyPieces) {
    Fields parts;
    // Unlike the line splitter, this one yields nothing between neighbouring separators, so text
    // made only of line feeds gives an empty vector.
    HCSVFile::StringSplit(GetParam().text, parts, '\n');
    EXPECT_EQ(parts, GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(Lines, CsvStringSplit,
                         testing::Values(StringSplitCase{"NoTrailingLineFeed", "a\nb", {"a", "b"}},
                                         StringSplitCase{"RunsOfLineFeeds", "\n\na\n\n\nb\n\n", {"a", "b"}},
                                         StringSplitCase{"Empty", "", {}},
                                         StringSplitCase{"OnlyLineFeeds", "\n\n", {}}),
                         [](const testing::TestParamInfo<StringSplitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CsvFile, ReadsRowsInOrderSkippingBlankLinesAndKnowsTheirLines) {
    cooktest::TempContent content;
    content.write("DocCSV/t.csv", "key,a,b\n\nx,1\ny,2,3,4\n\n\nz\n\n");
    HCSVFile reader(",");
    ASSERT_TRUE(reader.openFile("DocCSV/t.csv"));
    ASSERT_EQ(reader.getRowCount(), 4);
    // The widest row sets the column count: the header has three cells but the row starting with y
    // has four.
    EXPECT_EQ(reader.getColCount(), 4);
    EXPECT_EQ(reader.getData(1, 0), "x");
    EXPECT_EQ(reader.getData(2, 3), "4");
    EXPECT_EQ(reader.getData(3, 0), "z");
    EXPECT_EQ(reader.getLineNumber(0), 1);
    EXPECT_EQ(reader.getLineNumber(1), 3);
    EXPECT_EQ(reader.getLineNumber(2), 4);
    EXPECT_EQ(reader.getLineNumber(3), 7);
    // Row 4 is past the end. Lines count from 1, so 0 can't be mistaken for a real line.
    EXPECT_EQ(reader.getLineNumber(4), 0);
}

TEST(CsvFile, CellsOutsideTheDataReadEmpty) {
    HCSVFile reader(",");
    reader.appendText("a,b,c\nd\n");
    // Row 1 exists but holds a single cell, so the column must be checked against its own row and
    // not against the widest one.
    EXPECT_EQ(reader.getData(1, 1), "");
    EXPECT_EQ(reader.getData(2, 0), "");
    EXPECT_EQ(reader.getData(-1, 0), "");
    EXPECT_EQ(reader.getData(0, -1), "");
    EXPECT_EQ(reader.getData(0, 2), "c");
}

TEST(CsvFile, LastLineWithoutLineFeedIsARow) {
    HCSVFile reader(",");
    reader.appendText("h\nlast,row");
    ASSERT_EQ(reader.getRowCount(), 2);
    EXPECT_EQ(reader.getData(1, 1), "row");
}

TEST(CsvFile, EmptyFileHasNoRows) {
    cooktest::TempContent content;
    content.write("DocCSV/empty.csv", "");
    HCSVFile reader(",");
    EXPECT_TRUE(reader.openFile("DocCSV/empty.csv"));
    EXPECT_EQ(reader.getRowCount(), 0);
    EXPECT_EQ(reader.getColCount(), 0);
}

TEST(CsvFile, MissingFileIsReportedAndReadsAsEmpty) {
    cooktest::TempContent content;
    // The capture has to be in place before the file is opened, or the message about the missing
    // file would be lost.
    cooktest::LogCapture log;
    HCSVFile reader(",");
    EXPECT_FALSE(reader.openFile("DocCSV/missing.csv"));
    EXPECT_EQ(reader.getRowCount(), 0);
    EXPECT_TRUE(log.contains("DocCSV/missing.csv"));
}

}  // namespace
