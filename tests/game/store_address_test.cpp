// The rate-us link: the store page's address with the application's store id as a query value.
#include "shared/store_address.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
  const char* value;
  const char* escaped;
};

TEST(StoreAddress, EscapesTheStoreIdAsAQueryValue) {
  const EscapeCase cases[] = {
      {"com.example.fps", "com.example.fps"},
      {"Az09-._~", "Az09-._~"},
      {"a b", "a%20b"},
      {"fps&ref=x", "fps%26ref%3Dx"},
      {"id#top?x/y+z%", "id%23top%3Fx%2Fy%2Bz%25"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // UTF-8 bytes one by one
      {"", ""},
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(escapeQueryValue(c.value), c.escaped) << c.value;
}

TEST(StoreAddress, BuildsTheDetailsPage) {
  EXPECT_EQ(storeDetailsAddress("https://store.example.com", "com.example.fps&x"),
            "https://store.example.com/store/apps/details?id=com.example.fps%26x");
}

}  // namespace
