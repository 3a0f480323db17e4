// Helpers of the table tests of this folder: field lists and tags written as short text,
// and whole folders read into memory for byte comparisons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/Dbf.h"
#include "platform/Table.h"

namespace tablas_test {

namespace fs = std::filesystem;

// A field as "NAME k": s small integer, i integer, f floating, l logical, cN text of N.
inline std::string Campo(const plat::FieldDef& f) {
  std::string k = "?";
  if (f.type == 'C') k = "c" + std::to_string(f.width);
  if (f.type == 'L' && f.width == 1) k = "l";
  if (f.type == 'N' && f.width == 6 && f.decimals == 0) k = "s";
  if (f.type == 'N' && f.width == 11 && f.decimals == 0) k = "i";
  if (f.type == 'N' && f.width == 19 && f.decimals == 4) k = "f";
  return f.name + " " + k;
}

inline std::string Campos(const std::vector<plat::FieldDef>& fields) {
  std::string r;
  for (const plat::FieldDef& f : fields) r += (r.empty() ? "" : ",") + Campo(f);
  return r;
}

// A tag as "NAME" (ascending on the field of its name), "NAME-" (descending), or
// "NAME=A+B" (on several fields).
inline std::string Indices(const std::vector<plat::IndexDef>& indexes) {
  std::string r;
  for (const plat::IndexDef& d : indexes) {
    std::string t = d.name;
    if (d.fields.size() != 1 || d.fields[0] != d.name) {
      t += "=";
      for (std::size_t i = 0; i < d.fields.size(); ++i) t += (i ? "+" : "") + d.fields[i];
    }
    if (d.descending) t += "-";
    r += (r.empty() ? "" : ",") + t;
  }
  return r;
}

// The fields of a table file ("" and a failure when it cannot be read).
inline std::string CamposDe(const fs::path& file) {
  std::vector<plat::FieldDef> fields;
  plat::DbStatus st = plat::readTableFields(file, fields);
  EXPECT_TRUE(st.ok()) << file << ": " << st.message();
  return Campos(fields);
}

// The tags a fresh cursor finds for a table file.
inline std::string IndicesDe(const fs::path& file) {
  plat::Cursor c;
  c.setTablePath(file);
  plat::DbStatus st = c.open();
  EXPECT_TRUE(st.ok()) << file << ": " << st.message();
  return Indices(c.indexDefs());
}

inline int FilasDe(const fs::path& file) {
  plat::Cursor c;
  c.setTablePath(file);
  if (!c.open()) return -1;
  return c.tableRecordCount();
}

inline std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below folder: relative path -> bytes.
inline std::map<std::string, std::string> Arbol(const fs::path& folder) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) r[fs::relative(e.path(), folder).generic_string()] = Bytes(e.path());
  return r;
}

// The names of the regular files directly in folder.
inline std::vector<std::string> Nombres(const fs::path& folder) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace tablas_test
