/*
 * Holds two states of Toption apart: the one it is built with and the one SetDefaultOptions gives
 * it. The function overwrites most of what is there but leaves three inputs of the digital face
 * alone, so its result depends on the object passed in. The tests therefore start from a fresh
 * object, from one already set and from one filled by hand.
 */
#include "clock/options.h"

#include <gtest/gtest.h>

namespace chronavia {
namespace {

TEST(OptionsTest, StartsEmpty) {
  const Toption options;
  EXPECT_EQ(options.NumberSize, 0);
  EXPECT_EQ(options.BigDotColor, 0u);
  EXPECT_FALSE(options.Display.DiscreteSeconds);
  EXPECT_FALSE(options.Display.ShowDate);
  EXPECT_TRUE(options.Display.ClockFontName.empty());
}

TEST(OptionsTest, DefaultsSelectTheAnalogFace) {
  Toption options;
  SetDefaultOptions(options);

  EXPECT_EQ(options.NumberSize, 18);
  EXPECT_EQ(options.DateSize, 18);
  EXPECT_EQ(options.AnalogSizePercent, 100);
  EXPECT_EQ(options.CentreSize, 11);
  EXPECT_EQ(options.BigDotSize, 9);
  EXPECT_EQ(options.SmallDotSize, 3);
  EXPECT_EQ(options.BigDotColor, 0x808080u);
  EXPECT_EQ(options.SmallDotColor, 0x808080u);
  EXPECT_EQ(options.DateColor, 0x808080u);
  EXPECT_EQ(options.NumberColor, 0x808080u);
  EXPECT_EQ(options.HourHandColor, 0x008000u);
  EXPECT_EQ(options.MinuteHandColor, 0xFF0000u);
  EXPECT_EQ(options.SecondHandColor, 0x0000FFu);
  EXPECT_EQ(options.ClockColor, 0x808080u);

  const Tdarst& display = options.Display;
  EXPECT_FALSE(display.DiscreteHours);
  EXPECT_FALSE(display.DiscreteMinutes);
  EXPECT_TRUE(display.DiscreteSeconds);
  EXPECT_TRUE(display.ShowSecondHand);
  EXPECT_TRUE(display.ShowNumbers);
  EXPECT_TRUE(display.ShowDate);
  EXPECT_EQ(display.ClockKind, 0);
  // This name, the width and the date font below are not assigned by the defaults; they are what a
  // fresh Toption starts with.
  EXPECT_EQ(display.ClockFontName, "");
  EXPECT_EQ(display.DigitalWidthPercent, 0);
  EXPECT_EQ(display.DateFontName, "");
}

// TForm1 assigns the defaults at every activation, so a repeated call must change nothing.
TEST(OptionsTest, TwiceEqualsOnce) {
  Toption once;
  SetDefaultOptions(once);
  Toption twice;
  SetDefaultOptions(twice);
  SetDefaultOptions(twice);
  EXPECT_EQ(once, twice);
}

TEST(OptionsTest, DigitalFaceInputsKeepTheirValues) {
  Toption options;
  options.Display.ClockFontName = "Liberation Sans";
  options.Display.DigitalWidthPercent = 80;
  options.Display.DateFontName = "Liberation Serif";
  // Kind 1 is the digital face; the defaults go back to kind 0 although the digital inputs
  // survive.
  options.Display.ClockKind = 1;
  SetDefaultOptions(options);
  EXPECT_EQ(options.Display.ClockFontName, "Liberation Sans");
  EXPECT_EQ(options.Display.DigitalWidthPercent, 80);
  EXPECT_EQ(options.Display.DateFontName, "Liberation Serif");
  EXPECT_EQ(options.Display.ClockKind, 0);
}

}  // namespace
}  // namespace chronavia
