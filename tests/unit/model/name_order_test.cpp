#include "model/name_order.h"

#include <gtest/gtest.h>

namespace klikzo {
namespace {

TEST(NameOrder, SortsLikeAChineseWindows) {
    std::vector<std::string> names = {"测试.txt", "b.txt", "录制_093005.txt", "A.txt", "_x.txt", "阿.txt", "Z.txt"};
    SortNamesCp936(names);
    // '_' (0x5F) sorts before the letters because letters fold to lower case;
    // Chinese names follow ASCII, in pinyin order: a (阿), ce (测), lu (录).
    const std::vector<std::string> expected = {"_x.txt", "A.txt", "b.txt", "Z.txt", "阿.txt", "测试.txt",
                                               "录制_093005.txt"};
    EXPECT_EQ(names, expected);
}

TEST(NameOrder, FoldsAsciiCaseOnly) {
    EXPECT_EQ(CompareNamesCp936("ABC.txt", "abc.txt"), 0);
    EXPECT_LT(CompareNamesCp936("abc", "ABD"), 0);
    EXPECT_LT(CompareNamesCp936("ab", "abc"), 0);
    EXPECT_GT(CompareNamesCp936("录制", "测试"), 0);
}

// 乑 is GBK 81 5A and 乣 is 81 60: a trail byte that looks like 'Z' must not be
// folded to 'z' (7A), which would put 乑 behind 乣.
TEST(NameOrder, NeverFoldsTrailBytes) {
    EXPECT_LT(CompareNamesCp936("乑", "乣"), 0);
    EXPECT_LT(CompareNamesCp936("乑.txt", "乣.txt"), 0);
}

}  // namespace
}  // namespace klikzo
