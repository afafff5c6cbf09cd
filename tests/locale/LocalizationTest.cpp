/*
 * Exercises a Localization table loaded from JSON: text lookup, language changes, listener
 * notification and refusal of malformed documents. The fixture loads a three-language table before
 * each of its tests and records what is logged meanwhile, so a test can check both the table's
 * state and the warning or exception it reported. Listeners read the current language from inside
 * the notification, which shows that the change has been made by the time they run.
 */
#include "platform/locale/Localization.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace quarnel::locale {
namespace {

// The default is the second entry, so starting in the default can be told apart from starting in
// the first language. Russian lacks "Level" and German has no "texts" at all, which gives the key
// fallback two different cases.
constexpr const char* kTable = R"({
  "default": "ru-RU",
  "languages": [
    {"code": "en-US", "name": "English", "texts": {"Coins": "Coins", "Level": "Level"}},
    {"code": "ru-RU", "name": "Русский", "texts": {"Coins": "Монеты"}},
    {"code": "de-DE", "name": "Deutsch"}
  ]
})";

class LocalizationTest : public ::testing::Test {
 protected:
  // The log subscription comes before Load so that messages from loading are captured too. The
  // message arrives as a view and is copied into a string, because the entry is read long after
  // the callback has returned.
  void SetUp() override {
    Log::SetStderrSink(false);
    logId_ = Log::Subscribe([this](std::string_view message, std::string_view, LogType type) {
      logged_.push_back({type, std::string(message)});
    });
    table_.Load(kTable, "test table");
  }
  // The log callback captures this, so it has to be removed before the fixture is destroyed. The
  // stderr sink is process-wide state and is switched back on for the tests that follow.
  void TearDown() override {
    Log::Unsubscribe(logId_);
    Log::SetStderrSink(true);
  }

  struct Entry {
    LogType type;
    std::string message;
  };
  Localization table_;
  std::vector<Entry> logged_;
  std::uint64_t logId_ = 0;
};

TEST_F(LocalizationTest, KeepsLanguagesInOrderAndStartsInTheDefault) {
  ASSERT_EQ(table_.Languages().size(), 3u);
  EXPECT_EQ(table_.Languages()[0].code, "en-US");
  EXPECT_EQ(table_.Languages()[1].name, "Русский");
  EXPECT_EQ(table_.Languages()[2].code, "de-DE");
  EXPECT_EQ(table_.DefaultLanguage().code, "ru-RU");
  EXPECT_EQ(table_.CurrentLanguage().code, "ru-RU");
  EXPECT_EQ(table_.Text("Coins"), "Монеты");
}

TEST_F(LocalizationTest, TextFollowsTheCurrentLanguageAndFallsBackToTheKey) {
  table_.ChangeLanguage("en-US");
  EXPECT_EQ(table_.Text("Coins"), "Coins");
  EXPECT_EQ(table_.Text("Level"), "Level");
  table_.ChangeLanguage("ru-RU");
  EXPECT_EQ(table_.Text("Level"), "Level");  // no Russian text: the key
  // German is listed without texts, so each lookup gives back its key, and the empty key gives an
  // empty string.
  table_.ChangeLanguage("de-DE");
  EXPECT_EQ(table_.Text("Coins"), "Coins");
  EXPECT_EQ(table_.Text(""), "");
}

TEST_F(LocalizationTest, FirstDocumentLanguageIsTheDefaultWhenNoneIsNamed) {
  Localization table;
  table.Load(
      R"({"languages": [{"code": "en-US", "name": "English"}, {"code": "ru-RU", "name": "Russian"}]})");
  EXPECT_EQ(table.DefaultLanguage().code, "en-US");
  EXPECT_EQ(table.CurrentLanguage().code, "en-US");
}

TEST_F(LocalizationTest, EveryChangeNotifiesEvenToTheCurrentLanguage) {
  std::vector<std::string> seen;
  // Subscribing after SetUp has loaded the table keeps the list to the three calls below. The
  // second "en-US" changes nothing yet still adds an entry.
  table_.Subscribe([&] { seen.push_back(table_.CurrentLanguage().code); });
  table_.ChangeLanguage("en-US");
  table_.ChangeLanguage("en-US");
  table_.ChangeLanguage(table_.DefaultLanguage().code);
  EXPECT_EQ(seen, (std::vector<std::string>{"en-US", "en-US", "ru-RU"}));
}

TEST_F(LocalizationTest, UnknownCodeFallsBackToTheDefaultAndSaysSo) {
  // Moving off the default first makes the fallback visible: the current language goes from
  // "en-US" back to "ru-RU", and the listener hears of it once.
  table_.ChangeLanguage("en-US");
  std::vector<std::string> seen;
  table_.Subscribe([&] { seen.push_back(table_.CurrentLanguage().code); });
  table_.ChangeLanguage("xx-XX");
  EXPECT_EQ(table_.CurrentLanguage().code, "ru-RU");
  EXPECT_EQ(seen, std::vector<std::string>{"ru-RU"});
  ASSERT_FALSE(logged_.empty());
  EXPECT_EQ(logged_.back().type, LogType::Warning);
  EXPECT_NE(logged_.back().message.find("xx-XX"), std::string::npos);
}

TEST_F(LocalizationTest, ListenersMayLeaveDuringANotificationAndAFaultyOneDoesNotStopTheRest) {
  int first = 0, second = 0;
  // The id is known only after Subscribe returns, so the lambda captures the variable by reference
  // and reads the real id when the first change notifies it.
  std::uint64_t firstId = 0;
  firstId = table_.Subscribe([&] {
    ++first;
    table_.Unsubscribe(firstId);
  });
  table_.Subscribe([] { throw std::runtime_error("listener fault"); });
  const std::uint64_t secondId = table_.Subscribe([&] { ++second; });
  // The first listener removes itself during this change and the next one throws, yet the last
  // must run both times: first ends at 1 and second at 2.
  table_.ChangeLanguage("en-US");
  table_.ChangeLanguage("ru-RU");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  table_.Unsubscribe(secondId);
  table_.ChangeLanguage("en-US");
  EXPECT_EQ(second, 2);
  bool faultLogged = false;
  // The whole log is searched because the throwing listener stays subscribed and other entries may
  // surround its fault.
  for (const Entry& e : logged_)
    faultLogged |= e.type == LogType::Exception && e.message.find("listener fault") != std::string::npos;
  EXPECT_TRUE(faultLogged);
}

TEST_F(LocalizationTest, MalformedDocumentsAreRefusedAndTheTableKept) {
  const char* documents[] = {
      "not json",
      "[]",
      R"({"languages": []})",
      R"({"languages": [{"name": "No code"}]})",
      R"({"languages": [{"code": "", "name": "Empty"}]})",
      R"({"languages": [{"code": "en-US", "name": "A"}, {"code": "en-US", "name": "B"}]})",
      R"({"default": "fr-FR", "languages": [{"code": "en-US", "name": "English"}]})",
      R"({"languages": [{"code": "en-US", "name": "English", "texts": {"Coins": 5}}]})",
      R"({"languages": [{"code": "en-US", "name": "English", "texts": ["Coins"]}]})",
  };
  // One table serves all the documents, so a partial load from any of them would show in the size
  // or current language checked after each attempt. The source name passed to Load has to appear
  // in the error, so that a reader can tell which content was refused.
  for (const char* document : documents) {
    try {
      table_.Load(document, "Localization/Broken");
      ADD_FAILURE() << "accepted: " << document;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("Localization/Broken"), std::string::npos) << e.what();
    }
    EXPECT_EQ(table_.Languages().size(), 3u);
    EXPECT_EQ(table_.CurrentLanguage().code, "ru-RU");
  }
}

// This test does not use the fixture, so it silences and restores the stderr sink itself. With no
// languages there is nothing to change to, so listeners are not called and Text hands back the
// key.
TEST(LocalizationEmpty, WorksWithoutAnyContent) {
  Log::SetStderrSink(false);
  Localization table;
  EXPECT_TRUE(table.Languages().empty());
  EXPECT_EQ(table.CurrentLanguage().code, "");
  EXPECT_EQ(table.Text("Coins"), "Coins");
  int notified = 0;
  table.Subscribe([&] { ++notified; });
  table.ChangeLanguage("en-US");
  EXPECT_EQ(notified, 0);
  Log::SetStderrSink(true);
}

}  // namespace
}  // namespace quarnel::locale
