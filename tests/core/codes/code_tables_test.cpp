/*
 * Looks up each code-to-text function by its string name through FindCodeFunction, calls it with a
 * stored code and compares the text it returns. A code a table does not list, including one of the
 * wrong length, gives an empty text. A separate check counts the registered names and confirms
 * that an unknown name finds nothing.
 */
#include "codes/code_tables.h"

#include <gtest/gtest.h>

namespace harbrook {
namespace {

struct Case {
  const char* function;
  const char* code;
  const char* text;
};

// Lets gtest name a failing parameter as "function(code)" instead of dumping the bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.function << "(" << c.code << ")"; }

class CodeTable : public ::testing::TestWithParam<Case> {};

TEST_P(CodeTable, GivesTheListedText) {
  const Case& c = GetParam();
  CodeFunction f = FindCodeFunction(c.function);
  // Stops this case before a null function would be called.
  ASSERT_NE(f, nullptr) << c.function;
  EXPECT_EQ(f(c.code), c.text) << c.function << "(" << c.code << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CodeTable,
    ::testing::Values(
        Case{"Venue_Name", "05", "東京"}, Case{"Venue_Name", "00", ""}, Case{"Venue_Name", "C4", ""},
        Case{"Venue_Name", "99", ""}, Case{"Venue_Name", "M4", "墺太利"}, Case{"Venue_Name", "58", "※札幌"},
        Case{"Venue_Name", "5", ""}, Case{"Grade_Text", "A", "G1"}, Case{"Grade_Text", " ", ""},
        Case{"Grade_Text", "H", "JG3"}, Case{"Syubetu_Text", "13", "サラ系３歳上"}, Case{"Syubetu_Text", "00", ""},
        Case{"Kigo_Text", "A01", "(混合)(指定)"}, Case{"Kigo_Text", "N00", "(国際)"}, Case{"Kigo_Text", "000", ""},
        Case{"Kigo_Text", "G13", "(抽) 関西配付馬牡[指定]"}, Case{"Kigo_Text", "Z2Z", "牝"},
        Case{"Juryo_Text", "1", "ハンデ"}, Case{"Juryo_Text", "0", ""}, Case{"Track_Text", "18", "芝 右外回り"},
        Case{"Track_Short", "29", "ダ"}, Case{"Track_RL", "17", "右"}, Case{"Track_InOut", "17", ""},
        Case{"Track_InOut", "13", "内外"}, Case{"Track_RL", "51", ""}, Case{"Track_Text", "30", ""},
        Case{"Baba_Text", "4", "不"}, Case{"Tenko_Text", "6", "小雪"}, Case{"Ijo_Text4", "2", "発走除外"},
        Case{"Ijo_Text2", "3", "競除"}, Case{"Ijo_Text1", "4", "中"}, Case{"Ijo_Text1", "0", ""},
        Case{"Chakusa_Text", "1  ", "1馬身"}, Case{"Chakusa_Text", "1 ", ""}, Case{"Chakusa_Text", " 12", "1/2馬身"},
        Case{"Chakusa_Text", "Z  ", "10馬身"}, Case{"Sex_Text", "3", "セ"}, Case{"Keiro_Text", "11", "白毛"},
        Case{"UmaKigo_Text", "41", "(父)(外)[地]"}, Case{"UmaKigo_Text", "13", ""}, Case{"Tozai_Text", "2", "西"},
        Case{"Syozoku_Text", "1", "美"}, Case{"Minarai_Text", "3", "▲"}, Case{"Joken_Text", "005", "500万"},
        Case{"Joken_Text", "016", "1600万"}, Case{"Joken_Text", "100", "１億円"}, Case{"Joken_Text", "000", ""},
        Case{"Joken_Text", "703", "未勝利"}, Case{"Joken_Text", "999", "ｵｰﾌﾟﾝ"}, Case{"Joken_Text", "500", ""},
        Case{"RecordId_Prefix", "O1", "ZO"}, Case{"RecordId_Prefix", "O6", "QO"}, Case{"RecordId_Prefix", "H6", "HQ"},
        Case{"RecordId_Prefix", "RA", "RA"}, Case{"RecordId_Prefix", "", ""}));

TEST(CodeTables, EveryFunctionIsReachableByName) {
  // This count must grow along with any table added to the lookup.
  EXPECT_EQ(CodeFunctionNames().size(), 23u);
  EXPECT_EQ(FindCodeFunction("Nope"), nullptr);
}

}  // namespace
}  // namespace harbrook
