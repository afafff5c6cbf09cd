#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace quarnel {

// The device the game runs on: frame-rate target, screen sleep, web browser, clipboard, language, date.
// Headless, OpenURL is only recorded and the clipboard lives in memory; the application shell connects
// the desktop's (through a Backend) when it has a window.
class Device {
 public:
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual std::string GetClipboard() = 0;
    virtual void SetSleepTimeout(int seconds) = 0;
  };

  Device();

  // Frames per second the windowed loop paces itself to; 0 or less: as fast as it can.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // Seconds before the screen may sleep; -1: never.
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int seconds);

  void OpenURL(const std::string& url);
  const std::string& lastOpenedURL() const { return lastURL_; }
  void SetClipboard(const std::string& text);
  std::string clipboard() const;

  // A language tag such as "en-US" or "ru-RU" from the environment (LC_ALL, LC_MESSAGES, LANG);
  // "en-US" when none is set or it is "C"/"POSIX".
  const std::string& systemLanguage() const { return language_; }
  void SetSystemLanguage(std::string tag) { language_ = std::move(tag); }

  // The current UTC date "yyyy-MM-dd"; the clock can be replaced (tests).
  std::string utcDate() const;
  void SetUtcClock(std::function<std::time_t()> clock) { utcClock_ = std::move(clock); }

  // Not owned: it must outlive the device or be unset (null: the headless behaviour).
  void SetBackend(Backend* backend) { backend_ = backend; }

  static std::string LanguageFromLocale(const std::string& locale);

 private:
  int targetFrameRate_ = 60;
  int sleepTimeout_ = -2;  // the system's setting
  std::string lastURL_;
  std::string clipboard_;
  std::string language_;
  std::function<std::time_t()> utcClock_;
  Backend* backend_ = nullptr;
};

}  // namespace quarnel
