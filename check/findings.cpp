/*
 * Turns a finished report into the text listing, the JSON object and the process exit status,
 * without changing the report. Text and JSON take their words from the same two name functions and
 * their totals from the same count methods, so the two agree. Nothing is cached: each count walks
 * the findings again. The formatters need no call before them and can run in either order.
 */
#include "findings.h"

#include <json-glib/json-glib.h>

#include <algorithm>

#include "../text/GlibText.h"

namespace {

const char* nameOf(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      return "note";
  }
  return "";
}

// Both formatters walk this array, so its order is the order of the kinds in the summary and in
// the JSON. A new enumerator must be added here too, or its findings are listed while its count
// appears in neither.
constexpr Kind kKinds[] = {Kind::MissingPage, Kind::MissingFile,   Kind::MissingSection,
                           Kind::NotUtf8,     Kind::UnreachedPage, Kind::WebAddress,
                           Kind::Other};

// The json word serves both as a key among the "kinds" counts and as the "kind" value of a
// finding.
struct KindNames {
  const char* json;
  const char* one;
  const char* many;
};

KindNames namesOf(Kind kind) {
  switch (kind) {
    case Kind::MissingPage:
      return {"missing-page", "missing page", "missing pages"};
    case Kind::MissingFile:
      return {"missing-file", "missing file", "missing files"};
    case Kind::MissingSection:
      return {"missing-section", "missing section", "missing sections"};
    case Kind::NotUtf8:
      return {"not-utf8", "file not UTF-8", "files not UTF-8"};
    case Kind::UnreachedPage:
      return {"unreached-page", "unreached page", "unreached pages"};
    case Kind::WebAddress:
      return {"web-address", "web address", "web addresses"};
    case Kind::Other:
      break;
  }
  return {"other", "other", "others"};
}

// JSON holds text only: a file name that is not UTF-8 is shown with replacement characters.
void addText(JsonBuilder* builder, const std::string& text) {
  // Passing the length keeps the conversion from stopping at a NUL byte inside the text.
  const GlibText valid(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size())));
  json_builder_add_string_value(builder, valid.get());
}

void addCount(JsonBuilder* builder, const char* name, size_t count) {
  json_builder_set_member_name(builder, name);
  json_builder_add_int_value(builder, static_cast<gint64>(count));
}

// A line end written in an address stays visible and keeps the finding on one line.
std::string oneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line.push_back(c);
    }
  }
  return line;
}

// Zero takes the plural: "0 errors", "1 error", "2 errors".
std::string counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

size_t CheckReport::count(Severity severity) const {
  return static_cast<size_t>(std::count_if(
      findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

size_t CheckReport::count(Kind kind) const {
  return static_cast<size_t>(std::count_if(findings.begin(), findings.end(),
                                           [&](const Finding& f) { return f.kind == kind; }));
}

std::string formatText(const CheckReport& report, Listing listing) {
  std::string text;
  for (const Finding& f : report.findings) {
    if (listing == Listing::ErrorsOnly && f.severity != Severity::Error) continue;
    text += oneLine(f.file) + ":" + std::to_string(f.line) + ": " + nameOf(f.severity) + ": " +
            oneLine(f.message) + "\n";
  }
  // One missing file and two web addresses on three pages give "3 pages checked: 1 error, 0
  // warnings, 2 notes (1 missing file, 2 web addresses)". Severities are shown even at zero, kinds
  // only when found.
  text += counted(report.pagesChecked, "page", "pages") +
          " checked: " + counted(report.count(Severity::Error), "error", "errors") + ", " +
          counted(report.count(Severity::Warning), "warning", "warnings") + ", " +
          counted(report.count(Severity::Note), "note", "notes");
  std::string kinds;
  for (const Kind kind : kKinds) {
    const size_t count = report.count(kind);
    if (count == 0) continue;
    const KindNames names = namesOf(kind);
    kinds += (kinds.empty() ? "" : ", ") + counted(count, names.one, names.many);
  }
  if (!kinds.empty()) text += " (" + kinds + ")";
  return text + "\n";
}

std::string formatJson(const CheckReport& report) {
  JsonBuilder* builder = json_builder_new();
  json_builder_begin_object(builder);
  addCount(builder, "pages", report.pagesChecked);
  for (const Severity severity : {Severity::Error, Severity::Warning, Severity::Note}) {
    // The key is the severity's name with an "s", so Error is counted under "errors". The
    // temporary string lives until the call returns.
    addCount(builder, (std::string(nameOf(severity)) + "s").c_str(), report.count(severity));
  }
  json_builder_set_member_name(builder, "kinds");
  json_builder_begin_object(builder);
  // Zero counts are written too, so the object has the same keys for every report.
  for (const Kind kind : kKinds) addCount(builder, namesOf(kind).json, report.count(kind));
  json_builder_end_object(builder);
  json_builder_set_member_name(builder, "findings");
  json_builder_begin_array(builder);
  for (const Finding& f : report.findings) {
    json_builder_begin_object(builder);
    json_builder_set_member_name(builder, "file");
    addText(builder, f.file);
    json_builder_set_member_name(builder, "line");
    json_builder_add_int_value(builder, f.line);
    json_builder_set_member_name(builder, "severity");
    json_builder_add_string_value(builder, nameOf(f.severity));
    json_builder_set_member_name(builder, "kind");
    json_builder_add_string_value(builder, namesOf(f.kind).json);
    json_builder_set_member_name(builder, "message");
    addText(builder, f.message);
    json_builder_end_object(builder);
  }
  json_builder_end_array(builder);
  json_builder_end_object(builder);

  // The caller owns the root it gets here, so it is released separately from the builder.
  JsonNode* root = json_builder_get_root(builder);
  JsonGenerator* generator = json_generator_new();
  json_generator_set_root(generator, root);
  json_generator_set_pretty(generator, TRUE);
  // The generator returns a newly allocated buffer, which the string copies before the GlibText
  // temporary ends with the statement.
  std::string text = std::string(GlibText(json_generator_to_data(generator, nullptr)).get()) + "\n";
  g_object_unref(generator);
  json_node_unref(root);
  g_object_unref(builder);
  return text;
}

// The count is reduced to 0 or 1 because an exit status keeps only its low eight bits on Linux:
// 256 errors returned as they are would read as success.
int exitStatusOf(const CheckReport& report) { return report.count(Severity::Error) ? 1 : 0; }
