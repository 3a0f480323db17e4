// A database: a named folder of dBASE tables (the engine's alias with its "Path="
// parameter). Database names are compared without regard to case ("Vastel" and
// "VASTEL" are one database); table names are matched against the folder's files
// without regard to case, and a name without extension means its ".dbf" file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dbf.h"

namespace plat {

class Database {
 public:
  Database() = default;
  Database(std::string name, std::filesystem::path folder)
      : name_(std::move(name)), folder_(std::move(folder)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::filesystem::path& folder() const { return folder_; }
  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // True when alias names this database (without regard to case).
  bool isNamed(std::string_view alias) const;

  // The .dbf path of a table: an existing file matched without regard to case, else the
  // name as given (".dbf" added when it has no extension) in the folder. Nothing when the
  // name would lead outside the folder.
  std::optional<std::filesystem::path> tablePath(std::string_view tableName) const;
  bool tableExists(std::string_view tableName) const;

  // Table files by name (see the file operations of Table.h).
  DbStatus createTable(std::string_view tableName, const TableSchema& schema) const;
  DbStatus readFields(std::string_view tableName, std::vector<FieldDef>& fields) const;
  DbStatus emptyTable(std::string_view tableName) const;
  DbStatus deleteTable(std::string_view tableName) const;
  // Renames within this database (the engine's rename table: .dbf and .mdx together).
  DbStatus renameTable(std::string_view from, std::string_view to) const;
  // Copies a table of this database to a table of another (or the same) database.
  DbStatus copyTable(std::string_view from, const Database& target, std::string_view to) const;

 private:
  std::string name_;
  std::filesystem::path folder_;
};

}  // namespace plat
