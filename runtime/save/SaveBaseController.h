#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace quarnel {
class Preferences;
}

// The save object: a singleton behaviour on the hidden object "__SaveController" that survives scene
// loads. T lists its record slots with VisitSlots(visit(slotName, record)) and names itself with kName;
// each slot is stored under "<kName>+<record class>+<slot>" as the JSON of its record.
template <class T>
class SaveBaseController : public quarnel::Behaviour {
 public:
  // Created, loaded and initialised on first use; needs a running engine (its preference store). The
  // reference stays valid until the save object is destroyed, which scene loads do not do.
  static T& Instance();
  // Writes every slot into the preference store (without flushing it).
  static void Save();

  // The durable write. A payment, a grant or a run's pay-out changes Global components that the mirror
  // systems of "Global" copy into the records over the next two passes (a new weapon needs both: it is
  // added in one and mirrored in the next). Until then the records are unsettled, and a flush waits, so
  // that the file never holds a payment without what it bought.
  // A payment or grant step changed the Global components now.
  static void Touch();
  // Two whole passes of "Global" have run since the last touch.
  static bool settled();
  // Asks for the records to reach the file, at the first settled end of a frame.
  static void RequestFlush();
  static bool flushRequested();
  // The end of a frame, after the last system of "Global Clean": counts it, then carries out a requested
  // flush when the records are settled.
  static void EndOfFrame();
  // Every slot into the store, and the store onto the file in one transaction.
  static void SaveAndFlush();
  // Durable writes carried out so far, whether the file took them or not (a refusal is logged and the
  // next write tries again): what waits for the file compares this count with an earlier one.
  static std::int64_t writesDone();
  // False when no write can reach a file: a store in memory only, or one left untouched because it could
  // not be read at start-up.
  static bool storeWritable();
  // What brings the grants in flight into the records before the quit save (the global controller runs
  // its trees until settled); empty: the quit save writes the records as they are.
  static void SetSettle(std::function<void()> settle);

  // Runs once, at the end of the first Instance(), after AfterLoad.
  virtual void Init() {}

  // How a slot came out of loading.
  enum class SlotState { Missing, Loaded, Unreadable };

  // Every slot from the store. A record that cannot be read is logged ("error read save <slot> error
  // <why>"), its text kept under a backup key (SaveBackups), and the slot keeps its default. A record
  // written by a newer version is read without the members it does not know; its text is kept too.
  static void LoadAllFields(T& instance);
  // One slot from the store; a slot with no stored text gets a default record.
  template <class R>
  SlotState LoadField(std::string_view slot, R& record);
  template <class R>
  static void CreateDefaultField(R& record) {
    record = R();
  }
  // The record into the store under its slot's key (without flushing it).
  template <class R>
  void SaveField(std::string_view slot, const R& record);
  // The one slot of that name; false when there is none.
  bool SaveField(std::string_view slot);
  // A fresh default record in every slot.
  void ClearAllFields();

  template <class R>
  static std::string KeyOf(std::string_view slot);

 protected:
  // Runs after loading, before Init.
  virtual void AfterLoad() {}

  // The state of the slot after loading (Missing for a name that is not a slot).
  SlotState LoadState(std::string_view slot) const;
  // Keeps the stored text of the slot under a new backup key before the slot is replaced or repaired;
  // nothing when the store has no text for it or its text was already kept since loading.
  template <class R>
  void BackUpStored(std::string_view slot, const R& record, std::string_view reason);

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  static inline T* _instance = nullptr;
  // Frames ended, and the count when the Global components last changed by a payment or grant.
  static inline std::int64_t framesEnded_ = 0;
  static inline std::int64_t touchedAt_ = -3;
  static inline bool flushRequested_ = false;
  static inline std::int64_t writesDone_ = 0;
  static inline std::function<void()> settle_;
  struct SlotLoad {
    std::string slot;
    SlotState state;
    bool textKept;  // its stored text has a backup from this load
  };
  SlotLoad* FindLoad(std::string_view slot);
  // The stored preferences of the engine the controller's object lives in.
  quarnel::Preferences& store() const;
  // A backup of `text`, unless the newest backup of `key` already holds it.
  static void KeepOnce(quarnel::Preferences& store, const std::string& key, const std::string& text,
                       std::string_view reason);

  std::vector<SlotLoad> loads_;
};
