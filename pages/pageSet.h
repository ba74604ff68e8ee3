#pragma once

#include <functional>
#include <string>
#include <string_view>

// Names and addresses of the page set, the folder "HTML" under the working folder.
namespace pageSet {

inline constexpr std::string_view kHomeAddress = "about:blank";
inline constexpr std::string_view kPageLinkStart = "about:blank?";
inline constexpr std::string_view kPlaceholder = "$prgmURL";
inline const std::string kHeadFile = "HTML/head.html";
inline const std::string kEndFile = "HTML/end.html";

}  // namespace pageSet

// An address of the page set: "about:blank", or "about:blank?" and a page part. The view shows any
// other address as it is.
bool isPageAddress(std::string_view address);

// The address with everything up to and including its first "?" removed.
std::string pagePart(std::string_view address);

// The body file a page part names: the home page for "about:blank", otherwise the page name that
// follows the five lead-in characters of the percent-decoded part.
std::string bodyFileName(std::string_view pagePart);

// Where a page part leads: the body file, and the element to bring into view, if any. A part with
// a "#" names the file of its whole name when the page set has one, as page sets may have relied
// on; otherwise the page before the "#", and the element after it as a browser takes a fragment.
struct PageTarget {
  std::string bodyFile;
  std::string fragment;
};
PageTarget pageTarget(std::string_view pagePart);
// The same, asking inPageSet whether the page set has a file of the whole name, for a caller that
// knows the page set's files already.
PageTarget pageTarget(std::string_view pagePart,
                      const std::function<bool(const std::string& bodyFile)>& inPageSet);

// The page name a body file holds, the other way round: "HTML/lesson1.html" gives "lesson1".
std::string pageNameOf(std::string_view bodyFile);

// Replaces the first placeholder only; later ones are the author's text.
std::string fillPlaceholder(std::string head, std::string_view folderAddress);

// The real path of fileName when it lies inside the folder "HTML"; throws PageFileError otherwise,
// as for a missing file.
std::string resolveInPageSet(const std::string& fileName);
// The same, with the real path of "HTML" known already.
std::string resolveInPageSet(const std::string& fileName, const std::string& realFolder);
