/*
 * Reads and edits settings files as a list of their lines, each kept as written, so comments,
 * blank lines and order survive a save. Names and values are converted with Utf8ToSjis before
 * matching or writing, and with SjisToUtf8 when read back; sections and keys match without regard
 * to ASCII case. Ini_Read, Ini_Write and Ini_Delete each load the whole file, act once, and save
 * it again.
 */
#include "platform/ini.h"

#include <cctype>

#include "platform/atomic_file.h"
#include "platform/sjis.h"

namespace harbrook {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The section name of a line "[name]", or nothing when the line is not a section header.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  // The name runs to the first ], trimmed; text after it is ignored, and [] gives an empty name.
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// Key and value of a line "key=value".
bool KeyValueOf(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trim(line);
  // Lines starting with ; are comments; the key is what comes before the first =.
  if (t.empty() || t.front() == ';') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    // Lines are split at LF with a CR before it dropped; a final LF adds no empty line, and empty
    // input gives no lines.
    std::string_view line = bytes.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    doc.lines_.emplace_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return doc;
}

IniDocument IniDocument::Load(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path);
  // A file that cannot be read gives an empty document, so a later save creates it.
  return bytes ? Parse(*bytes) : IniDocument{};
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  std::string sec = Utf8ToSjis(section), k = Utf8ToSjis(key);
  bool in = false;
  // Keys before the first section header or in other sections never match; the first match wins,
  // even across repeated sections.
  for (const auto& line : lines_) {
    if (auto s = SectionOf(line)) {
      in = SameName(*s, sec);
      continue;
    }
    std::string_view lk, lv;
    if (in && KeyValueOf(line, lk, lv) && SameName(lk, k)) {
      // Matching quotes around a value, single or double, are stripped: "a b" gives a b.
      if (lv.size() >= 2 && (lv.front() == '"' || lv.front() == '\'') && lv.back() == lv.front())
        lv = lv.substr(1, lv.size() - 2);
      return SjisToUtf8(lv);
    }
  }
  return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string sec = Utf8ToSjis(section), k = Utf8ToSjis(key);
  std::string newLine = k + "=" + Utf8ToSjis(value);
  bool in = false;
  // lastInSection tracks the header or the last non-blank line of the matching section, so a new
  // key goes before the blank lines that separate it from the next section.
  size_t lastInSection = 0;
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (auto s = SectionOf(lines_[i])) {
      // Only the first section with the name is searched.
      if (in) break;
      in = SameName(*s, sec);
      if (in) {
        found = true;
        lastInSection = i;
      }
      continue;
    }
    if (!in) continue;
    std::string_view lk, lv;
    if (KeyValueOf(lines_[i], lk, lv)) {
      if (SameName(lk, k)) {
        lines_[i] = newLine;
        return;
      }
      lastInSection = i;
    } else if (!Trim(lines_[i]).empty()) {
      lastInSection = i;
    }
  }
  if (found) {
    // For [A], x=1, a blank line, [B], setting y=2 in A gives [A], x=1, y=2, the blank line, [B].
    lines_.insert(lines_.begin() + static_cast<long>(lastInSection) + 1, newLine);
    return;
  }
  while (!lines_.empty() && Trim(lines_.back()).empty()) lines_.pop_back();
  // Without the section, trailing blank lines are dropped first and the section is appended with
  // its key.
  lines_.push_back("[" + sec + "]");
  lines_.push_back(newLine);
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  std::string sec = Utf8ToSjis(section), k = Utf8ToSjis(key);
  bool in = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (auto s = SectionOf(lines_[i])) {
      in = SameName(*s, sec);
      continue;
    }
    std::string_view lk, lv;
    // Removes only the first matching line, searching every section with the name.
    if (in && KeyValueOf(lines_[i], lk, lv) && SameName(lk, k)) {
      lines_.erase(lines_.begin() + static_cast<long>(i));
      return;
    }
  }
}

std::string IniDocument::Serialize() const {
  std::string out;
  // Every line, the last included, ends with CRLF.
  for (const auto& line : lines_) out += line + "\r\n";
  return out;
}

bool IniDocument::Save(const std::filesystem::path& path) const {
  // The whole text goes to WriteFileAtomic with ownerOnly set.
  return WriteFileAtomic(path, Serialize(), nullptr, /*ownerOnly=*/true);
}

std::string Ini_Read(const std::filesystem::path& ini, std::string_view section, std::string_view key) {
  // A missing key and an empty value both give an empty string.
  return IniDocument::Load(ini).Get(section, key).value_or("");
}

void Ini_Write(const std::filesystem::path& ini, std::string_view section, std::string_view key,
               std::string_view value) {
  IniDocument doc = IniDocument::Load(ini);
  doc.Set(section, key, value);
  doc.Save(ini);
}

void Ini_Delete(const std::filesystem::path& ini, std::string_view section, std::string_view key) {
  IniDocument doc = IniDocument::Load(ini);
  doc.Remove(section, key);
  doc.Save(ini);
}

}  // namespace harbrook
