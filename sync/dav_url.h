#pragma once

#include <optional>
#include <string>
#include <string_view>

// URLs of a CalDAV/CardDAV server as the transport keeps them: absolute http or https URLs in one
// normal form (scheme and host in lower case, no default port, the path percent-encoded the same
// way whatever the server wrote, dot segments removed), so that one item always has one href.

// The server address the user typed as an absolute URL in normal form ("https://" assumed without
// a scheme, "/" without a path); empty when it is no http or https address.
std::string DavServerUrl(std::string_view typed);

// A server address as the user typed it, split from the user name and password it may carry
// ("https://alice:secret@dav.example.org/"): those are the account's credentials, never part of
// an address the program keeps or shows.
struct TDavTypedAddress {
  std::string Url;                      // the address without them, otherwise as typed
  std::optional<std::string> UserName;  // percent-decoding undone; none when the address has none
  std::optional<std::string> Password;
};
TDavTypedAddress SplitDavUserInfo(std::string_view typed);

// The reference (an absolute URL, a path from the host, or a path relative to the base, as a
// server's href holds it, without white space around it) resolved against the base URL, in normal form; empty when the
// reference names no http or https address.
std::string ResolveDavUrl(std::string_view base, std::string_view reference);

// "scheme://host[:port]" of a URL in normal form.
std::string DavUrlOrigin(std::string_view url);
// The path (with the query, if any) of a URL in normal form: what a server's href names.
std::string DavUrlPath(std::string_view url);
// The host (and a port other than the default) as messages name the server.
std::string DavUrlHost(std::string_view url);
// The URL with a "/" at the end of its path, as a collection's URL has.
std::string DavCollectionUrl(std::string_view url);

// The text as one path segment: every byte a segment cannot hold as itself percent-encoded
// ("/", "%", "?", "#", spaces, controls, all non-ASCII bytes).
std::string EncodeDavSegment(std::string_view text);
// The last segment of the URL's path, percent-decoding undone, as a name to show.
std::string DavUrlLastSegment(std::string_view url);

// The href an item with the UID is stored at in the collection (a path from the host ending in
// "/"): the UID as one segment with the extension (".ics", ".vcf"). A "/", "\\" or "~" and a
// leading "." become "~" and their hex code (servers refuse them even percent-encoded), the rest
// is percent-encoded as EncodeDavSegment does.
std::string DavItemHref(std::string_view collectionPath, std::string_view uid, std::string_view extension);
