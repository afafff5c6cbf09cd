/*
 * Loads the slots of a save class from the preference store, writes them back as JSON, and holds
 * durable writes back until a payment has reached the records. The first Instance() creates the
 * object, loads the slots, then runs AfterLoad and Init. Touch, RequestFlush and EndOfFrame share
 * static frame counts that decide when SaveAndFlush runs. loads_ remembers how each slot came out
 * of loading and whether its text already has a backup.
 */
#pragma once

// Definitions of SaveBaseController; included by the one file that instantiates it for its save class.

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneObject.h"
#include "runtime/save/SaveBackups.h"
#include "runtime/save/SaveBaseController.h"
#include "runtime/save/SaveJson.h"

template <class T>
T& SaveBaseController<T>::Instance() {
  if (!_instance) {
    quarnel::SceneObject& holder = quarnel::Objects::Create("__SaveController");
    T& save = holder.AddComponent<T>();
    // Set before loading, so that a call to Instance() from AfterLoad or Init gets this object
    // instead of creating a second one.
    _instance = &save;
    LoadAllFields(save);
    // Through the base type the protected AfterLoad can be called from here even where T overrides
    // it as protected; virtual dispatch still runs T's version.
    SaveBaseController& base = save;
    base.AfterLoad();
    base.Init();
    quarnel::Objects::DontDestroyOnLoad(holder);
  }
  return *_instance;
}

template <class T>
void SaveBaseController<T>::Save() {
  T& save = Instance();
  save.VisitSlots([&save](std::string_view slot, const auto& record) { save.SaveField(slot, record); });
}

template <class T>
void SaveBaseController<T>::LoadAllFields(T& instance) {
  // FindLoad and LoadState return the first match, so results of an earlier load must not stay in
  // front of the new ones.
  instance.loads_.clear();
  instance.VisitSlots([&instance](std::string_view slot, auto& record) {
    const SlotState state = instance.LoadField(slot, record);
    // An unreadable text was kept by LoadField.
    instance.loads_.push_back({std::string(slot), state, state == SlotState::Unreadable});
  });
}

template <class T>
typename SaveBaseController<T>::SlotLoad* SaveBaseController<T>::FindLoad(std::string_view slot) {
  for (SlotLoad& load : loads_)
    if (load.slot == slot) return &load;
  return nullptr;
}

template <class T>
typename SaveBaseController<T>::SlotState SaveBaseController<T>::LoadState(std::string_view slot) const {
  for (const SlotLoad& load : loads_)
    if (load.slot == slot) return load.state;
  return SlotState::Missing;
}

template <class T>
template <class R>
void SaveBaseController<T>::BackUpStored(std::string_view slot, const R&, std::string_view reason) {
  // A name without a load entry is still backed up, but there is no flag to set, so a repeated
  // call would keep its text again.
  SlotLoad* load = FindLoad(slot);
  if (load && load->textKept) return;
  quarnel::Preferences& store = this->store();
  // The record argument serves only to deduce R, which the key needs; the text itself comes from
  // the store.
  const std::string key = KeyOf<R>(slot);
  if (!store.HasKey(key)) return;
  SaveBackups::Keep(store, key, store.GetString(key), reason);
  if (load) load->textKept = true;
}

template <class T>
quarnel::Preferences& SaveBaseController<T>::store() const {
  return object().engine().preferences();
}

template <class T>
void SaveBaseController<T>::KeepOnce(quarnel::Preferences& store, const std::string& key,
                                     const std::string& text, std::string_view reason) {
  const std::vector<std::string> backups = SaveBackups::List(store, key);
  // A text from a newer version can stay in the store over several starts. Without this comparison
  // each start would add a copy of it and push older backups out of the limited list.
  if (!backups.empty() && store.GetString(backups.back()) == text) return;  // kept by an earlier start
  SaveBackups::Keep(store, key, text, reason);
}

template <class T>
template <class R>
std::string SaveBaseController<T>::KeyOf(std::string_view slot) {
  // The key is built from three names, so changing any of them makes LoadField report existing
  // progress as Missing.
  return std::string(T::kName) + "+" + SaveRecordName<R>() + "+" + std::string(slot);
}

template <class T>
template <class R>
typename SaveBaseController<T>::SlotState SaveBaseController<T>::LoadField(std::string_view slot, R& record) {
  quarnel::Preferences& store = this->store();
  const std::string key = KeyOf<R>(slot);
  if (!store.HasKey(key)) {
    CreateDefaultField(record);
    return SlotState::Missing;
  }
  const std::string text = store.GetString(key);
  try {
    bool newer = false;
    // When FromText throws, the assignment is not reached, so the record keeps the value it had
    // and is never half filled.
    record = SaveJson::FromText<R>(text, key, &newer);
    // Members a newer version wrote are not kept in the record: its text is, before it is written again.
    if (newer) KeepOnce(store, key, text, "written by a newer version");
    return SlotState::Loaded;
  } catch (const std::exception& e) {
    const auto* error = dynamic_cast<const quarnel::Error*>(&e);
    quarnel::Log::Error("error read save " + std::string(slot) + " error " +
                        (error ? error->message() : e.what()));
    // Kept before anything can write the slot again, so that a damaged record is never lost.
    SaveBackups::Keep(store, key, text, "unreadable");
    return SlotState::Unreadable;
  }
}

template <class T>
template <class R>
void SaveBaseController<T>::SaveField(std::string_view slot, const R& record) {
  store().SetString(KeyOf<R>(slot), SaveJson::ToText(record));
}

template <class T>
bool SaveBaseController<T>::SaveField(std::string_view slot) {
  bool found = false;
  static_cast<T*>(this)->VisitSlots([&](std::string_view name, const auto& record) {
    if (name != slot) return;
    SaveField(name, record);
    found = true;
  });
  return found;
}

template <class T>
void SaveBaseController<T>::ClearAllFields() {
  // Only the records in memory change; the store keeps its texts until the next save.
  static_cast<T*>(this)->VisitSlots([](std::string_view, auto& record) { CreateDefaultField(record); });
}

template <class T>
void SaveBaseController<T>::Touch() {
  touchedAt_ = framesEnded_;
}

// The starting values 0 and -3 give 0 >= 0, so the records count as settled before any touch. A
// touch at count 10 needs a count of 13: its own frame and two more must end. Another touch in
// between starts the wait again.
template <class T>
bool SaveBaseController<T>::settled() {
  // A touch during frame F is mirrored by the passes of "Global" in F+1 and F+2: settled once F+2 ended.
  return framesEnded_ >= touchedAt_ + 3;
}

template <class T>
void SaveBaseController<T>::RequestFlush() {
  flushRequested_ = true;
}

template <class T>
bool SaveBaseController<T>::flushRequested() {
  return flushRequested_;
}

template <class T>
void SaveBaseController<T>::EndOfFrame() {
  // The frame that just ended counts towards settling, so it is added before the check. A request
  // that is still unsettled stays set and is tried again at the next frame's end.
  ++framesEnded_;
  if (flushRequested_ && settled()) SaveAndFlush();
}

template <class T>
void SaveBaseController<T>::SaveAndFlush() {
  // Pause and quit also come through here, so a direct write answers a pending request too and
  // EndOfFrame does not repeat it.
  flushRequested_ = false;
  Save();
  Instance().store().Flush();
  ++writesDone_;
}

template <class T>
std::int64_t SaveBaseController<T>::writesDone() {
  return writesDone_;
}

template <class T>
bool SaveBaseController<T>::storeWritable() {
  const quarnel::Preferences& store = Instance().store();
  return store.writable() && !store.file().empty();
}

template <class T>
void SaveBaseController<T>::SetSettle(std::function<void()> settle) {
  settle_ = std::move(settle);
}

template <class T>
void SaveBaseController<T>::OnApplicationPause(bool) {
  // Mid-purchase the file keeps the state before it; the end of the frame that settles it writes.
  if (settled())
    SaveAndFlush();
  else
    RequestFlush();
}

template <class T>
void SaveBaseController<T>::OnApplicationFocus(bool focused) {
  // The pause handler ignores its argument, so gaining focus leads to a write or a request just as
  // losing it does.
  OnApplicationPause(!focused);
}

template <class T>
void SaveBaseController<T>::OnApplicationQuit() {
  // No frame follows: the grants in flight are brought into the records now.
  if (!settled() && settle_) {
    // An exception from the settle callback is logged and stops here, so that the final write
    // below still takes place.
    try {
      settle_();
    } catch (const std::exception& e) {
      quarnel::Log::Error(std::string("save: bringing the purchases in flight into the progress failed: ") +
                          e.what());
    }
  }
  if (!settled()) quarnel::Log::Warning("save: quitting with a purchase not yet in the progress");
  SaveAndFlush();
}

template <class T>
void SaveBaseController<T>::OnDestroy() {
  // Only the current instance may reset the shared state; another object of this type leaves it
  // alone.
  if (_instance != static_cast<T*>(this)) return;
  _instance = nullptr;
  // What was in flight belonged to this save object.
  flushRequested_ = false;
  // Makes settled() true at once: at a count of 40 this stores 37, and 40 >= 37 + 3. A later save
  // object then does not wait for a touch made under this one.
  touchedAt_ = framesEnded_ - 3;
}
