#pragma once
// Catches what would go to the browser, so tests never open one.

#include "platform/browser/Browser.h"

#include <string>
#include <vector>

namespace omnibus::test {

struct OpenedUrls {
  std::vector<std::string> urls;
  OpenedUrls() {
    Browser::SetOpener([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
  ~OpenedUrls() { Browser::SetOpener({}); }
  OpenedUrls(const OpenedUrls&) = delete;
  OpenedUrls& operator=(const OpenedUrls&) = delete;
};

}  // namespace omnibus::test
