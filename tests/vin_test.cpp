// vin through the public header, fed through a replaced standard input.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "console.h"
#include "conval/conval.h"

namespace {

using testing_support::on_console;

template <class T>
struct Answer {
  std::string out;
  T value;
};

// Asks one question of a target of type T that starts out as start.
template <class T>
Answer<T> ask(const char* format, double dflt, const std::string& input, T start = T{},
              const char* units = "") {
  Answer<T> answer{"", start};
  answer.out = on_console(input, [&] { conval::vin("Q", &answer.value, format, dflt, units); });
  return answer;
}

struct IntCase {
  const char* reply;
  std::int16_t stored;
};

TEST(Vin, AsksTheToothQuestion) {
  std::int16_t teeth = 0;
  const std::string out =
      on_console("\n", [&] { conval::vin("Number of teeth on gear", &teeth, "i", 30.0, ""); });
  EXPECT_EQ(out, "Number of teeth on gear [30] ? ");
  EXPECT_EQ(teeth, 30);
}

TEST(Vin, ScansIntegerRepliesAsPercentD) {
  const IntCase cases[] = {
      {"", 30},      {"12abc", 12},      {"   7", 7},     {"x", 30},   {"+5", 5},
      {"25.7", 25},  {"1,234", 1},       {"-40", -40},   {"70000", 32767},
      {"-70000", -32768},                {"99999999999999999999999", 32767},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(ask<std::int16_t>("i", 30.0, std::string(c.reply) + "\n").value, c.stored) << c.reply;
  }
}

TEST(Vin, OutOfRangeRepliesStoreTheNearestLimit) {
  EXPECT_EQ(ask<std::int8_t>("hd", 0, "-200\n").value, -128);
  EXPECT_EQ(ask<std::uint8_t>("hu", 0, "300\n").value, 255);
  EXPECT_EQ(ask<std::uint8_t>("hu", 7, "-1\n").value, 0);
  EXPECT_EQ(ask<std::uint16_t>("u", 7, "-5\n").value, 0);
  EXPECT_EQ(ask<std::uint16_t>("u", 7, "65536\n").value, 65535);
  EXPECT_EQ(ask<std::int32_t>("ld", 0, "99999999999\n").value, 2147483647);
  EXPECT_EQ(ask<std::int32_t>("ld", 0, "-2147483648\n").value, -2147483647 - 1);
  EXPECT_EQ(ask<std::uint32_t>("lu", 0, "4294967295\n").value, 4294967295u);
  EXPECT_EQ(ask<std::uint32_t>("lu", 0, "99999999999999999999999\n").value, 4294967295u);
  EXPECT_EQ(ask<std::uint32_t>("lu", 7, "-1\n").value, 0u);
}

// The default is truncated toward zero and its low bits kept, shown and
// stored alike.
TEST(Vin, IntegerDefaultsTruncateAndKeepTheLowBits) {
  auto expect = [](auto answer, const char* shown, auto stored) {
    EXPECT_EQ(answer.out, std::string("Q [") + shown + "] ? ");
    EXPECT_EQ(answer.value, stored) << shown;
  };
  expect(ask<std::int16_t>("i", 30.9, "\n"), "30", std::int16_t{30});
  expect(ask<std::int16_t>("i", -2.5, "\n"), "-2", std::int16_t{-2});
  expect(ask<std::int16_t>("i", 70000, "\n"), "4,464", std::int16_t{4464});
  expect(ask<std::int16_t>("i", 40000, "\n"), "-25,536", std::int16_t{-25536});
  expect(ask<std::int16_t>("i", std::nan(""), "\n"), "0", std::int16_t{0});
  expect(ask<std::int16_t>("i", -HUGE_VAL, "\n"), "0", std::int16_t{0});
  expect(ask<std::int16_t>("d", 32768, "\n"), "-32,768", std::int16_t{-32768});
  expect(ask<std::int8_t>("hd", 200, "\n"), "-56", std::int8_t{-56});
  expect(ask<std::int8_t>("hd", 128, "\n"), "-128", std::int8_t{-128});
  expect(ask<std::uint8_t>("hu", 300, "\n"), "44", std::uint8_t{44});
  expect(ask<std::uint8_t>("hu", -1, "\n"), "255", std::uint8_t{255});
  expect(ask<std::uint16_t>("u", -1, "\n"), "65,535", std::uint16_t{65535});
  expect(ask<std::int32_t>("ld", 3e9, "\n"), "-1,294,967,296", std::int32_t{-1294967296});
  expect(ask<std::uint32_t>("lu", -1, "\n"), "4,294,967,295", std::uint32_t{4294967295u});
  expect(ask<std::uint32_t>("lu", 1e20, "\n"), "1,661,992,960", std::uint32_t{1661992960u});
  expect(ask<std::uint32_t>("lu", 1e300, "\n"), "0", std::uint32_t{0});
  expect(ask<char>("c", 65.0, "\n"), "A", 'A');
  expect(ask<std::int32_t>("Ld", 1234567, "\n"), "1,234,567", std::int32_t{1234567});
}

// Every type's target sits between guard bytes that must stay as they were.
template <class T>
void expect_stored_within(const char* format, const char* reply) {
  unsigned char memory[3 * sizeof(T)];
  std::memset(memory, 0xA5, sizeof memory);
  on_console(reply, [&] { conval::vin("Q", memory + sizeof(T), format, 1.0, ""); });
  for (std::size_t i = 0; i < sizeof memory; ++i) {
    if (i < sizeof(T) || i >= 2 * sizeof(T)) {
      EXPECT_EQ(memory[i], 0xA5) << format << " byte " << i;
    }
  }
}

TEST(Vin, NeverStoresWiderThanTheTarget) {
  for (const char* reply : {"99999999999\n", "-99999999999\n", "\n", "x\n"}) {
    expect_stored_within<char>("c", reply);
    expect_stored_within<std::int8_t>("hd", reply);
    expect_stored_within<std::uint8_t>("hu", reply);
    expect_stored_within<std::int16_t>("d", reply);
    expect_stored_within<std::uint16_t>("u", reply);
    expect_stored_within<std::int32_t>("ld", reply);
    expect_stored_within<std::uint32_t>("lu", reply);
    expect_stored_within<float>("f", reply);
    expect_stored_within<double>("lf", reply);
  }
}

TEST(Vin, CharacterTakesTheFirstCharacterBlankOrNot) {
  EXPECT_EQ(ask<char>("c", 65.0, " x\n").value, ' ');
  EXPECT_EQ(ask<char>("c", 65.0, "yes\n").value, 'y');
  EXPECT_EQ(ask<char>("c", 65.0, "\n").value, 'A');
}

TEST(Vin, FloatAndDoubleReplies) {
  EXPECT_EQ(ask<float>("f", 2.5, "1e3\n").value, 1000.0f);
  EXPECT_EQ(ask<float>("f", 2.5, "\n").out, "Q [2.5] ? ");
  EXPECT_EQ(ask<float>("f", 0.1, "\n").value, 0.1f);
  EXPECT_EQ(ask<float>("e", 1.0, "12.5\n").value, 12.5f);
  EXPECT_EQ(ask<double>("lf", 6.0, "  8.25 in\n").value, 8.25);
  EXPECT_EQ(ask<double>("le", 6.0, "3\n").value, 3.0);
  EXPECT_EQ(ask<double>("lg", 6.0, "2.5e-3\n").value, 2.5e-3);
  EXPECT_EQ(ask<double>("lf", 6.0, "abc\n").value, 6.0);
  EXPECT_EQ(ask<double>("lf", 6.0, "1e999\n").value, HUGE_VAL);
  EXPECT_EQ(ask<float>("f", 6.0, "1e39\n").value, HUGE_VALF);
  EXPECT_EQ(ask<float>("f", 1e300, "\n").value, HUGE_VALF);
}

TEST(Vin, UnitsCloseTheQuestion) {
  EXPECT_EQ(ask<double>("lf", 2.5, "\n", 0.0, "in").out, "Q [2.5 in] ? ");
  const std::string units(40, 'u');
  EXPECT_EQ(ask<double>("lf", 2.5, "\n", 0.0, units.c_str()).out,
            "Q [2.5 " + std::string(34, 'u') + "] ? ");
}

struct TextCase {
  std::string input;
  std::string stored;
};

TEST(Vin, TextRepliesReplaceTheTextWhole) {
  const TextCase cases[] = {
      {"\n", "old text"},
      {"", "old text"},
      {"new\n", "new"},
      {"x\r\n", "x"},
      {std::string(38, 'a') + "\r\n", std::string(38, 'a')},
      {std::string(39, 'a') + "\r\n", std::string(39, 'a')},
      {std::string(500, 'b') + "\n", std::string(39, 'b')},
      {"no line end", "no line end"},
  };
  for (const TextCase& c : cases) {
    char text[conval::kTextSize] = "old text";
    const std::string out = on_console(c.input, [&] { conval::vin("Name", text, "s", 0, "cm"); });
    EXPECT_EQ(out, "Name [old text] ? ");
    EXPECT_EQ(text, c.stored) << c.input;
  }
}

TEST(Vin, EachQuestionTakesOneWholeLine) {
  std::int16_t a = 0, b = 0, c = 0;
  on_console(std::string(100, '1') + "\n5", [&] {
    conval::vin("A", &a, "d", 1, "");
    conval::vin("B", &b, "d", 2, "");
    conval::vin("C", &c, "d", 3, "");
  });
  EXPECT_EQ(a, 32767);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 3);
}

TEST(Vin, FormatNamingNoTypeReadsNothing) {
  std::int16_t untouched = 11, next = 0;
  const std::string out = on_console("7\n", [&] {
    conval::vin("Bad", &untouched, "h", 1, "");
    conval::vin("Good", &next, "d", 1, "");
  });
  EXPECT_EQ(out, "Bad [cf ERROR\nVIN ERROR\nGood [1] ? ");
  EXPECT_EQ(untouched, 11);
  EXPECT_EQ(next, 7);
}

}  // namespace
