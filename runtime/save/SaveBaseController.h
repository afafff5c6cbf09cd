#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

// The save object: a singleton behaviour on the hidden object "__SaveController" that survives scene
// loads. T lists its record slots with VisitSlots(visit(slotName, record)) and names itself with kName;
// each slot is stored under "<kName>+<record class>+<slot>" as the JSON of its record.
template <class T>
class SaveBaseController : public quarnel::Behaviour {
 public:
  // Created, loaded and initialised on first use.
  static T& Instance();
  // Writes every slot into the preference store (without flushing it).
  static void Save();

  virtual void Init() {}

  // Every slot from the store. A record that cannot be read is logged ("error read save <slot> error
  // <why>"), its text kept under "<key>#unreadable", and the slot keeps its default.
  static void LoadAllFields(T& instance);
  template <class R>
  void LoadField(std::string_view slot, R& record);
  template <class R>
  static void CreateDefaultField(R& record) {
    record = R();
  }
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

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void SaveAndFlush();

  static inline T* _instance = nullptr;
};
