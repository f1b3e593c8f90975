// Row names as the helper spells them from fields of each kind.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "row_name.h"

namespace {

TEST(RowName, SpellsNumbersInLettersAndDigits)
{
    EXPECT_EQ(rowName({{"Fovy", 45.0f}, {"Aspect", 1.5f}}), "Fovy45Aspect1p5");
    EXPECT_EQ(rowName({{"", -0.25f}, {"", -0.0f}, {"", 1e-30f}, {"", FLT_MAX}}),
              "Minus0p25Minus01eMinus303p4028235e38");
    EXPECT_EQ(rowName({{"", NAN}, {"", INFINITY}, {"", -INFINITY}}), "NaNInfinityMinusInfinity");
    // The shortest decimal that reads back as the float: neighbours get names of their own.
    EXPECT_EQ(rowName({{"Far", std::nextafter(1.0f, 2.0f)}}), "Far1p0000001");
    EXPECT_EQ(rowName({{"Width", 300}, {"Height", -1}}), "Width300HeightMinus1");
}

TEST(RowName, LabelsVectorComponentsAndCamelCasesWords)
{
    EXPECT_EQ(rowName({{"eye", {1.0f, -2.0f, 0.5f}}, {"", {0.0f, 1.0f}}}), "EyeX1YMinus2Z0p5X0Y1");
    // Four, as a homogeneous point has, the last labelled W; a field after it keeps its own.
    EXPECT_EQ(rowName({{"point", {1.0f, -2.0f, 0.5f, 0.25f}}, {"row", 3}}), "PointX1YMinus2Z0p5W0p25Row3");
    EXPECT_EQ(rowName({{"why", "near equals far"}, {"field of view", 180.0f}}),
              "WhyNearEqualsFarFieldOfView180");
    EXPECT_THROW(rowName({{"", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}}}), std::invalid_argument);
}

TEST(RowName, WritesTextOutCharacterByCharacter)
{
    EXPECT_EQ(rowName({{"Title", L"Quobix"}, {"", L"quobix"}, {"", L"QUOBIX"}}), "TitleQuobixquobixQUOBIX");
    EXPECT_EQ(rowName({{"line", L" \t\"-x1"}, {"", L""}}), "LineSpaceTabQuoteDashx1Empty");
    EXPECT_EQ(rowName({{"", L"caf\u00e9 \u20ac5"}}), "cafU00E9SpaceU20AC5");
}

} // namespace
