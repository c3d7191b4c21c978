// Only web addresses reach the browser.

#include "platform/LogCapture.h"
#include "platform/browser/Browser.h"
#include "platform/browser/OpenedUrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus {
namespace {

using test::OpenedUrls;

// Gives each address to OpenURL with a catcher in the browser's place, and checks the result, what
// was caught and the log together. The scheme may be in capitals, but a missing host, a space or a
// newline is refused.
TEST(Browser, OpensOnlyHttpAndHttpsAddressesAndSaysWhyNot) {
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"ftp://example.com", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Made anew for each address, so the counts below belong to that address alone.
    OpenedUrls opened;
    test::LogCapture log;
    EXPECT_EQ(Browser::OpenURL(c.url), c.opened) << c.url;
    EXPECT_EQ(opened.urls.size(), c.opened ? 1u : 0u) << c.url;
    if (!c.opened) {
      ASSERT_EQ(log.lines.size(), 1u) << c.url;
      EXPECT_NE(log.lines[0].message.find("not opening"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace omnibus
