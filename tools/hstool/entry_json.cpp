// SPDX-License-Identifier: MIT
#include "entry_json.h"

#include <nlohmann/json.hpp>
#include <optional>

using nlohmann::json;

namespace {

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string utf8;
  for (char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// The Latin-1 bytes of valid UTF-8 text; nothing when a character lies above
// U+00FF. Only one- and two-byte sequences with lead 0xC2 or 0xC3 qualify.
std::optional<std::string> Utf8ToLatin1(std::string_view utf8) {
  std::string latin1;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      latin1 += utf8[i];
    } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[++i]);
      latin1 += static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return latin1;
}

int IntegerField(const json& object, const char* key, int min, int max) {
  const json& value = object.at(key);
  if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max) {
    throw TEntryJsonError(std::string("\"") + key + "\" must be an integer from " + std::to_string(min) +
                          " to " + std::to_string(max));
  }
  return static_cast<int>(value.get<long long>());
}

std::string NameField(const json& object) {
  const json& value = object.at("name");
  if (!value.is_string()) {
    throw TEntryJsonError("\"name\" must be a string");
  }
  const std::optional<std::string> name = Utf8ToLatin1(value.get_ref<const std::string&>());
  if (!name) {
    throw TEntryJsonError("\"name\" has a character outside Latin-1");
  }
  // A line break or NUL would split or cut the line in the file.
  if (name->find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
    throw TEntryJsonError("\"name\" must not hold CR, LF or NUL");
  }
  return *name;
}

}  // namespace

std::string EntryToJsonLine(int dims, int size, const TScoreEntry& entry) {
  const nlohmann::ordered_json object = {
      {"dims", dims}, {"size", size}, {"time", entry.Time}, {"name", Latin1ToUtf8(entry.Name)}};
  // The library's own layouts are either without spaces or one member a line; this one
  // is a line of members separated by ", ", each written by the library.
  std::string line = "{";
  for (const auto& [key, value] : object.items()) {
    if (line.size() > 1) line += ", ";
    line += json(key).dump() + ": " + value.dump();
  }
  return line + "}";
}

void ApplyJsonLine(TScoreTable& table, std::string_view line) {
  const json object = json::parse(line, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    throw TEntryJsonError("not a JSON object");
  }
  for (const char* key : {"dims", "size", "time", "name"}) {
    if (!object.contains(key)) {
      throw TEntryJsonError(std::string("missing \"") + key + "\"");
    }
  }
  if (object.size() != 4) {
    throw TEntryJsonError("only \"dims\", \"size\", \"time\" and \"name\" are allowed");
  }
  const int dims = IntegerField(object, "dims", TScoreTable::MinDims, TScoreTable::MaxDims);
  const int size = IntegerField(object, "size", TScoreTable::MinSize, TScoreTable::MaxSize);
  const int time = IntegerField(object, "time", 0, TScoreEntry::MaxTime);
  table.At(dims, size) = {time, NameField(object)};
}
