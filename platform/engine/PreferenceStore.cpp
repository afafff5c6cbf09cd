/*
 * Reads and writes a small key-value table in an SQLite file and rebuilds the file when it is
 * damaged. Read runs quick_check, compares the table's layout and then collects rows through
 * Salvage; a bad result at one stage can skip or end the later ones. Write fills the table in one
 * transaction, and SQLite's result codes are reduced to the few states callers switch on. Replace
 * calls Write on a side file, keeps the damaged bytes under a second name, then renames the side
 * file over the store; that order is what makes an interruption recoverable.
 */
#include "platform/engine/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <vector>

namespace quarnel::preference_store {
namespace fs = std::filesystem;
namespace {

// Owns a connection; closes it on every path.
class Database {
 public:
  Database(const fs::path& file, int flags, std::chrono::milliseconds busyTimeout) {
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      // A failed open usually still yields a connection that owns the message, so code and text
      // are copied before the close.
      code_ = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
      error_ = db_ ? sqlite3_errmsg(db_) : "cannot open";
      sqlite3_close(db_);
      db_ = nullptr;
      return;
    }
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
  }
  // sqlite3_close refuses while a prepared statement is unfinalized, so a Statement must be
  // destroyed before its Database; declaring it later, in the same or an inner scope, does that.
  ~Database() { sqlite3_close(db_); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* get() const { return db_; }
  int code() const { return code_; }
  const std::string& error() const { return error_; }
  bool Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Failed(message);
    sqlite3_free(message);
    return false;
  }
  // Records the connection's last error.
  void Failed(const char* message = nullptr) {
    code_ = sqlite3_errcode(db_) ? sqlite3_errcode(db_) : SQLITE_ERROR;
    error_ = message ? message : sqlite3_errmsg(db_);
  }

 private:
  sqlite3* db_ = nullptr;
  int code_ = SQLITE_OK;
  std::string error_;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Must agree with kColumns in names, types and order, or SchemaDifference would reject the tables
// that Write creates.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, text_value TEXT)";
// These numbers are stored in the file, so changing one makes ReadRow refuse rows of existing
// stores.
constexpr int kKindString = 0;
constexpr int kKindInt = 1;

struct Column {
  const char* name;
  const char* type;
};
constexpr std::array<Column, 4> kColumns{
    {{"key", "TEXT"}, {"kind", "INTEGER"}, {"int_value", "INTEGER"}, {"text_value", "TEXT"}}};

// SQLite keeps the primary code in the low byte and extended detail above it: SQLITE_BUSY_SNAPSHOT
// is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int code) {
  return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}
bool IsDamage(int code) {
  return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

// The health a failed call leaves the store in.
Health HealthOf(int code) {
  if (IsBusy(code)) return Health::Busy;
  if (IsDamage(code)) return Health::Damaged;
  return Health::Unopenable;
}

std::string Text(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its byte count so that the count is for the UTF-8 form. Using the
  // count keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

// A row as this game writes it, or none.
std::optional<std::pair<std::string, Value>> ReadRow(sqlite3_stmt* stmt) {
  // A column can hold another type than it declares, and fetching converts silently (text 'abc'
  // fetched as an integer gives 0), so types are checked before values are fetched.
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER)
    return std::nullopt;
  const sqlite3_int64 kind = sqlite3_column_int64(stmt, 1);
  if (kind == kKindInt) {
    if (sqlite3_column_type(stmt, 2) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return std::pair{Text(stmt, 0), Value(static_cast<int>(value))};
  }
  if (kind == kKindString && sqlite3_column_type(stmt, 3) == SQLITE_TEXT)
    return std::pair{Text(stmt, 0), Value(Text(stmt, 3))};
  return std::nullopt;
}

// "" when the table is ours, else what differs.
std::string SchemaDifference(Database& db) {
  Statement info(db.get(), "SELECT name, type FROM pragma_table_info('preferences') ORDER BY cid");
  if (!info.get()) return std::string("the layout cannot be read: ") + sqlite3_errmsg(db.get());
  std::vector<std::pair<std::string, std::string>> columns;
  while (sqlite3_step(info.get()) == SQLITE_ROW)
    columns.emplace_back(Text(info.get(), 0), Text(info.get(), 1));
  if (columns.size() != kColumns.size()) return "the preferences table has other columns";
  // Names, declared types and order must match exactly: a column declared INT instead of INTEGER
  // counts as different. Constraints such as NOT NULL are not compared.
  for (std::size_t i = 0; i < kColumns.size(); ++i)
    if (columns[i].first != kColumns[i].name || columns[i].second != kColumns[i].type)
      return std::string("the preferences table has other columns");
  return {};
}

bool HasAnyTable(Database& db) {
  Statement any(db.get(), "SELECT 1 FROM sqlite_master LIMIT 1");
  return any.get() && sqlite3_step(any.get()) == SQLITE_ROW;
}

bool HasPreferencesTable(Database& db) {
  Statement table(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
  return table.get() && sqlite3_step(table.get()) == SQLITE_ROW;
}

// Takes the statement's rows; the number that are not ours, or -1 when stepping failed.
int TakeRows(sqlite3_stmt* stmt, Values& values, int& rc) {
  int unreadable = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (auto row = ReadRow(stmt))
      values.insert_or_assign(std::move(row->first), std::move(row->second));
    else
      ++unreadable;
  }
  // The count covers the rows stepped so far even when the scan broke off. Failure shows in `rc`,
  // which is SQLITE_DONE after a whole scan; rows taken before it stay in `values`.
  return unreadable;
}

// A scan stops at the first damaged page; looking rows up one by one reads those the damage spares. Our
// rows have the rowids 1..n, and no row takes fewer than 8 bytes of the file.
void SalvageByRowid(Database& db, const fs::path& file, Values& values) {
  Statement lookup(db.get(), "SELECT key, kind, int_value, text_value FROM preferences WHERE rowid = ?");
  if (!lookup.get()) return;
  std::error_code ec;
  const auto bytes = fs::file_size(file, ec);
  // A file of 12288 bytes gives 12288 / 8 = 1536 lookups. The bound is capped at 4194304, reached
  // at 32 MiB, and is 0 when the size cannot be read, which skips the loop.
  const sqlite3_int64 last =
      ec ? 0 : static_cast<sqlite3_int64>(std::min<std::uintmax_t>(bytes / 8, 1u << 22));
  for (sqlite3_int64 rowid = 1; rowid <= last; ++rowid) {
    // A stepped statement refuses new bindings until it is reset.
    sqlite3_reset(lookup.get());
    sqlite3_bind_int64(lookup.get(), 1, rowid);
    int rc;
    // Both results are dropped: a missing rowid yields no row, one on a damaged page fails by
    // itself, and the loop goes on. Keys the scan already took are assigned again, not duplicated.
    TakeRows(lookup.get(), values, rc);
  }
}

// Every readable row of the table.
void Salvage(Database& db, const fs::path& file, Reading& reading) {
  // Lets SQLite read a file shorter than its header says (cut short); nothing is written here.
  if (reading.health != Health::Good) db.Exec("PRAGMA writable_schema=ON");
  Statement select(db.get(), "SELECT key, kind, int_value, text_value FROM preferences");
  if (!select.get()) {
    // A verdict from quick_check or the layout check is kept, since it names the first cause.
    if (reading.health == Health::Good) {
      reading.health = HealthOf(sqlite3_errcode(db.get()));
      reading.reason = sqlite3_errmsg(db.get());
    }
    return;
  }
  int rc;
  const int unreadable = TakeRows(select.get(), reading.values, rc);
  if (rc != SQLITE_DONE && reading.health == Health::Good) {
    reading.health = HealthOf(sqlite3_errcode(db.get()));
    reading.reason = sqlite3_errmsg(db.get());
  } else if (unreadable > 0 && reading.health == Health::Good) {
    reading.health = Health::Damaged;
    reading.reason = std::to_string(unreadable) + " rows hold values of the wrong type";
  }
  // Foreign tables are left out, since their rowids need not run from 1 to n.
  if (reading.health == Health::Damaged) SalvageByRowid(db, file, reading.values);
}

// Two calls in the same second give the same text, which is why Replace numbers its targets.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

void (*g_stepObserver)(const char* step) = nullptr;

void Step(const char* name) {
  if (g_stepObserver) g_stepObserver(name);
}

// Must run before another system call can change errno; SyncFolder and SyncFile therefore build
// the text before they close the descriptor.
std::string SystemError(const fs::path& path) {
  return path.string() + ": " + std::strerror(errno);
}

// Makes the folder's new and renamed entries survive a power cut.
bool SyncFolder(const fs::path& folder, std::string& error) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError(folder);
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  if (!synced) error = SystemError(folder);
  ::close(fd);
  return synced;
}

bool SyncFile(const fs::path& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (!synced) error = SystemError(file);
  if (fd >= 0) ::close(fd);
  return synced;
}

// A second name for the damaged file's bytes, which stay at the old name too: a hard link, or a synced copy
// where the file system has no links. Nothing is left at `target` when it fails.
bool KeepCopy(const fs::path& file, const fs::path& target, std::string& error) {
  if (::link(file.c_str(), target.c_str()) == 0) return true;
  // With these codes a link is impossible for this file or file system, so a copy is worth trying.
  // Others, such as a full disk, end the attempt.
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV) {
    error = "keeping a copy at " + target.string() + ": " + std::strerror(errno);
    return false;
  }
  std::error_code ec;
  if (fs::copy_file(file, target, ec) && SyncFile(target, error)) return true;
  if (ec) error = "copying to " + target.string() + ": " + ec.message();
  fs::remove(target, ec);
  return false;
}

}  // namespace

Reading Read(const fs::path& file, std::chrono::milliseconds busyTimeout) {
  Reading reading;
  Database db(file, SQLITE_OPEN_READWRITE, busyTimeout);
  if (!db.get()) return {HealthOf(db.code()), {}, db.error()};

  // The first read rolls back a transaction a crash interrupted, then checks every page.
  {
    // A healthy file yields the single row "ok"; otherwise the first row describes a problem.
    // Leaving the block finalizes the statement, and with it goes the read lock it still holds
    // after one step.
    Statement check(db.get(), "PRAGMA quick_check");
    const int rc = check.get() ? sqlite3_step(check.get()) : sqlite3_errcode(db.get());
    if (rc == SQLITE_ROW) {
      const std::string result = Text(check.get(), 0);
      if (result != "ok") reading = {Health::Damaged, {}, result};
    } else {
      reading = {HealthOf(sqlite3_errcode(db.get())), {}, sqlite3_errmsg(db.get())};
      if (reading.health != Health::Damaged) return reading;
    }
  }
  if (reading.health == Health::Good) {
    // A database with no objects at all, such as an empty file, counts as good with no values.
    if (!HasPreferencesTable(db)) {
      if (HasAnyTable(db)) reading = {Health::Foreign, {}, "it has no preferences table"};
      return reading;
    }
    if (std::string difference = SchemaDifference(db); !difference.empty())
      reading = {Health::Foreign, {}, std::move(difference)};
  }
  Salvage(db, file, reading);
  // SQLite falls back to a read-only connection when permissions forbid writing; the open itself
  // still succeeds, so it has to be asked.
  reading.readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
  return reading;
}

Writing Write(const fs::path& file, const Values& values, std::chrono::milliseconds busyTimeout) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  Database db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeout);
  // Rolls back with plain sqlite3_exec, not db.Exec, so that the outcome of ROLLBACK cannot
  // overwrite the code and message of the real failure.
  auto failed = [&db]() -> Writing {
    const int code = db.code();
    if (db.get()) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    const WriteResult result =
        IsBusy(code) ? WriteResult::Busy : (IsDamage(code) ? WriteResult::Damaged : WriteResult::Failed);
    return {result, db.error()};
  };
  if (!db.get()) return failed();
  // Neither setting can be changed inside a transaction, hence their place before BEGIN. BEGIN
  // IMMEDIATE takes the write lock at once, so a competing writer is met before any row is
  // deleted.
  if (!db.Exec("PRAGMA journal_mode=DELETE") || !db.Exec("PRAGMA synchronous=FULL") ||
      !db.Exec("BEGIN IMMEDIATE") || !db.Exec(kSchema) || !db.Exec("DELETE FROM preferences"))
    return failed();
  {
    Statement insert(db.get(),
                     "INSERT INTO preferences (key, kind, int_value, text_value) VALUES (?, ?, ?, ?)");
    if (!insert.get()) {
      db.Failed();
      return failed();
    }
    // The table is empty here and SQLite numbers new rows from 1, which gives the rowids
    // SalvageByRowid depends on.
    for (const auto& [key, value] : values) {
      sqlite3_reset(insert.get());
      // A reset keeps old bindings: without the clear, a string row following an integer row of 7
      // would also store 7 in int_value.
      sqlite3_clear_bindings(insert.get());
      sqlite3_bind_text(insert.get(), 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(insert.get(), 2, kKindInt);
        sqlite3_bind_int64(insert.get(), 3, *i);
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(insert.get(), 2, kKindString);
        sqlite3_bind_text(insert.get(), 4, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        db.Failed();
        return failed();
      }
    }
  }
  // This can still be busy, as readers must leave before the file is changed; `failed` then rolls
  // back and the old rows stay.
  if (!db.Exec("COMMIT")) return failed();
  return {};
}

fs::path ReplacementFile(const fs::path& file) {
  return file.string() + ".recovering";
}

std::optional<fs::path> Replace(const fs::path& file, const Values& values,
                                std::chrono::milliseconds busyTimeout, std::string& error) {
  // What an earlier, unfinished replacement left: its journal first, or it would be played into the new one.
  const fs::path replacement = ReplacementFile(file);
  std::error_code ec;
  for (const fs::path& stale : {fs::path(replacement.string() + "-journal"), replacement}) {
    fs::remove(stale, ec);
    if (ec) {
      error = stale.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  // Write closes its connection before it returns, so with journal mode DELETE the replacement is
  // one self-contained file by the time it is renamed.
  if (Writing writing = Write(replacement, values, busyTimeout); writing.result != WriteResult::Written) {
    error = "writing " + replacement.string() + ": " + writing.reason;
    return std::nullopt;
  }
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  fs::path target = base;
  // When the base name is taken, the next tries are "-2", then "-3", so an earlier kept copy is
  // not overwritten.
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  Step("keep the damaged copy");
  // Adding a name instead of renaming leaves the damaged file in place until the swap. A gap with
  // no file there would look like a first start to Preferences::LoadFile, which would then begin
  // empty.
  if (!KeepCopy(file, target, error)) return std::nullopt;
  // A journal left beside the old name would be played into the new store.
  Step("move its journals");
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const fs::path companion = file.string() + suffix;
    if (!fs::exists(companion, ec)) continue;
    // The suffix goes after the copy's full name, where SQLite looks for it, so the kept copy
    // still has its own journal.
    fs::rename(companion, target.string() + suffix, ec);
    if (ec) {
      error = companion.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  // The copy's name must be on disk before the swap takes the old name away from those bytes.
  if (!SyncFolder(file.parent_path(), error)) return std::nullopt;
  Step("swap");
  fs::rename(replacement, file, ec);
  if (ec) {
    error = "renaming " + replacement.string() + ": " + ec.message();
    return std::nullopt;
  }
  SyncFolder(file.parent_path(),
             error);  // the swap is done: a failure here changes nothing the caller can do
  // The sync above may have filled `error`, but a returned path means success.
  error.clear();
  return target;
}

void SetReplaceStepObserver(void (*observer)(const char* step)) {
  g_stepObserver = observer;
}

}  // namespace quarnel::preference_store
