/*
 * Pins down how Tokenizer splits a writable text: a call with text starts the scan and calls with
 * nullptr carry on from there, skipping runs of delimiters.
 */
#include "text/tokenizer.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

TEST(Tokenizer, HasStrtokSemantics) {
  char text[] = ",,a, b,,c";
  Tokenizer t;
  EXPECT_STREQ(t.next(text, ", "), "a");
  EXPECT_STREQ(t.next(nullptr, ", "), "b");
  EXPECT_STREQ(t.next(nullptr, ", "), "c");
  EXPECT_EQ(t.next(nullptr, ", "), nullptr);
  EXPECT_EQ(t.next(nullptr, ", "), nullptr) << "stays exhausted";

  // The set may change between calls: "prog.exe" uses up the one comma that ends it, so the second
  // stays in the rest.
  char value[] = "Name=prog.exe,,  arg";
  Tokenizer u;
  EXPECT_STREQ(u.next(value, "="), "Name");
  EXPECT_STREQ(u.next(nullptr, ", "), "prog.exe");
  EXPECT_STREQ(u.next(nullptr, ""), ",  arg") << "an empty set returns the rest";
  EXPECT_EQ(u.next(nullptr, ""), nullptr);

  char onlyDelims[] = "===";
  Tokenizer v;
  EXPECT_EQ(v.next(onlyDelims, "="), nullptr);
  EXPECT_STREQ(v.nextOrEmpty(nullptr, "="), "");
}

}  // namespace
}  // namespace zarvo
