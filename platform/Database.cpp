/*
 * Turns table names into file paths under the database's folder and passes each operation on to
 * the file functions of Table.h. Every table operation goes through tablePath first and, when it
 * gives nothing, returns a Failed status without touching any file; tableExists gives false
 * instead. copyTable resolves the target name against the target database's folder.
 */
#include "platform/Database.h"

#include <system_error>

#include "platform/Paths.h"
#include "platform/Table.h"
#include "platform/Text.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// "Asig" means "Asig.dbf"; a name with an extension keeps it.
std::string withExtension(std::string_view tableName) {
  std::string name(tableName);
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t dot = name.find_last_of('.');
  // Only a dot after the last slash counts as an extension: "v.2/Asig" becomes "v.2/Asig.dbf",
  // while "Asig.DBF" is kept as it is.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".dbf";
  return name;
}

}  // namespace

bool Database::isNamed(std::string_view alias) const {
  return equalsNoCase1252(name_, alias);
}

std::optional<fs::path> Database::tablePath(std::string_view tableName) const {
  if (tableName.empty()) return std::nullopt;
  return resolveUnder(folder_, withExtension(tableName));
}

bool Database::tableExists(std::string_view tableName) const {
  auto p = tablePath(tableName);
  std::error_code ec;
  // The error_code overload gives false instead of throwing, and a folder with the table's name
  // does not count.
  return p && fs::is_regular_file(*p, ec);
}

DbStatus Database::createTable(std::string_view tableName, const TableSchema& schema) const {
  auto p = tablePath(tableName);
  if (!p)
    return DbStatus::error(DbReason::Failed, "Table name not allowed: " + std::string(tableName));
  return createTableFile(*p, schema);
}

DbStatus Database::readFields(std::string_view tableName, std::vector<FieldDef>& fields) const {
  auto p = tablePath(tableName);
  if (!p)
    return DbStatus::error(DbReason::Failed, "Table name not allowed: " + std::string(tableName));
  return readTableFields(*p, fields);
}

DbStatus Database::emptyTable(std::string_view tableName) const {
  auto p = tablePath(tableName);
  if (!p)
    return DbStatus::error(DbReason::Failed, "Table name not allowed: " + std::string(tableName));
  return emptyTableFile(*p);
}

DbStatus Database::deleteTable(std::string_view tableName) const {
  auto p = tablePath(tableName);
  if (!p)
    return DbStatus::error(DbReason::Failed, "Table name not allowed: " + std::string(tableName));
  return deleteTableFiles(*p);
}

DbStatus Database::renameTable(std::string_view from, std::string_view to) const {
  auto a = tablePath(from);
  auto b = tablePath(to);
  // One message covers either name, so it does not tell which one was refused.
  if (!a || !b) return DbStatus::error(DbReason::Failed, "Table name not allowed");
  return renameTableFiles(*a, *b);
}

DbStatus Database::copyTable(std::string_view from, const Database& target,
                             std::string_view to) const {
  auto a = tablePath(from);
  auto b = target.tablePath(to);
  if (!a || !b) return DbStatus::error(DbReason::Failed, "Table name not allowed");
  return copyTableFiles(*a, *b);
}

}  // namespace plat
