#include <gtest/gtest.h>

#include <optional>

#include "sync/dav_url.h"

TEST(DavUrl, ReferencesResolveToOneNormalForm) {
  struct TCase {
    const char* Base;
    const char* Reference;
    const char* Url;
  };
  const TCase cases[] = {
      {"http://h.example/cal/", "/cal/a.ics", "http://h.example/cal/a.ics"},
      {"http://h.example/cal/", "a.ics", "http://h.example/cal/a.ics"},
      {"http://h.example/cal/x.ics", "b.ics", "http://h.example/cal/b.ics"},
      {"http://h.example/cal/", "HTTP://H.Example:80/cal/a.ics", "http://h.example/cal/a.ics"},
      {"https://h.example:443/cal/", "//other.example:8443/x/", "https://other.example:8443/x/"},
      {"http://h.example/cal/", "../dav/./b/../c.ics#f", "http://h.example/dav/c.ics"},
      {"http://h.example/cal/", "", "http://h.example/cal/"},
      {"http://[::1]:5232/", "/tester/", "http://[::1]:5232/tester/"},
      // One item, one href: encoded and plain forms of what a segment holds meet, hex digits
      // in upper case, raw non-ASCII bytes and spaces encoded, an encoded "/" kept.
      {"http://h.example/", "/c/%61%40b%2e.ics", "http://h.example/c/a@b..ics"},
      {"http://h.example/", "/c/a@b..ics", "http://h.example/c/a@b..ics"},
      {"http://h.example/", "/c/%c3%a9 x.ics", "http://h.example/c/%C3%A9%20x.ics"},
      {"http://h.example/", "/c/\xc3\xa9%20x.ics", "http://h.example/c/%C3%A9%20x.ics"},
      {"http://h.example/", "/c/a%2Fb%zz.ics", "http://h.example/c/a%2Fb%25zz.ics"},
      {"http://h.example/", "mailto:a@b", ""},
      {"http://h.example/", "http://:80/x", ""},
      {"http://h.example/", "http://h.example:99999/x", ""},
      {"not a url", "a.ics", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Base) + " + " + c.Reference);
    EXPECT_EQ(ResolveDavUrl(c.Base, c.Reference), c.Url);
  }
}

// A user name and password typed into the address are split off, decoded; the address keeps its
// other parts as typed.
TEST(DavUrl, CredentialsInATypedAddressAreSplitOff) {
  const struct {
    const char* Typed;
    const char* Url;
    std::optional<std::string> User, Password;
  } kCases[] = {
      {"http://alice:secret@host.example/dav/", "http://host.example/dav/", "alice", "secret"},
      {" https://alice@host.example:8443 ", "https://host.example:8443", "alice", std::nullopt},
      {"https://al%40ice:p%3Ass:w@host.example/", "https://host.example/", "al@ice", "p:ss:w"},
      {"https://a:@host.example/?q=x@y", "https://host.example/?q=x@y", "a", ""},
      {"alice:secret@dav.example/x", "dav.example/x", "alice", "secret"},
      {"https://host.example/user@place/", "https://host.example/user@place/", std::nullopt, std::nullopt},
      {"https://host.example", "https://host.example", std::nullopt, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Typed);
    const TDavTypedAddress address = SplitDavUserInfo(c.Typed);
    EXPECT_EQ(address.Url, c.Url);
    EXPECT_EQ(address.UserName, c.User);
    EXPECT_EQ(address.Password, c.Password);
  }
  EXPECT_EQ(DavServerUrl("http://alice:secret@host.example/"), "http://host.example/");
}

TEST(DavUrl, TypedServerAddressesAndTheirParts) {
  EXPECT_EQ(DavServerUrl(" dav.example "), "https://dav.example/");
  EXPECT_EQ(DavServerUrl("http://127.0.0.1:5232"), "http://127.0.0.1:5232/");
  EXPECT_EQ(DavServerUrl("ftp://dav.example/"), "");
  EXPECT_EQ(DavServerUrl(""), "");
  const std::string url = "https://dav.example:8443/u/cal?x=1";
  EXPECT_EQ(DavUrlOrigin(url), "https://dav.example:8443");
  EXPECT_EQ(DavUrlPath(url), "/u/cal?x=1");
  EXPECT_EQ(DavUrlHost(url), "dav.example:8443");
  EXPECT_EQ(DavUrlPath("https://dav.example"), "/");
  EXPECT_EQ(DavCollectionUrl("https://dav.example/u/cal"), "https://dav.example/u/cal/");
  EXPECT_EQ(DavCollectionUrl("https://dav.example/u/cal/"), "https://dav.example/u/cal/");
  EXPECT_EQ(DavUrlLastSegment("https://dav.example/u/My%20Cal%C3%A9/"), "My Cal\xc3\xa9");
}

TEST(DavUrl, ItemHrefsHoldAnyUidAsOneSegment) {
  struct TCase {
    const char* Uid;
    const char* Href;
  };
  const TCase cases[] = {
      {"abc-123@host.example", "/u/c/abc-123@host.example.ics"},
      {"a/b?c#d%e f", "/u/c/a~2Fb%3Fc%23d%25e%20f.ics"},
      {"a~2Fb\\c", "/u/c/a~7E2Fb~5Cc.ics"},
      {"caf\xc3\xa9", "/u/c/caf%C3%A9.ics"},
      {"..", "/u/c/~2E..ics"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Uid);
    const std::string href = DavItemHref("/u/c/", c.Uid, ".ics");
    EXPECT_EQ(href, c.Href);
    // The server's listing names it the same way after normalising.
    EXPECT_EQ(DavUrlPath(ResolveDavUrl("http://h.example/u/c/", href)), href);
  }
  EXPECT_EQ(DavItemHref("/u/book", "x", ".vcf"), "/u/book/x.vcf");
}
