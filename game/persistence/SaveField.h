#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>

namespace game {

// One member of a save record: its name in the file and where it lives in the struct.
template <class Record> struct SaveField {
  std::string_view name;
  std::variant<bool Record::*, std::int32_t Record::*, float Record::*> member;
};

// Specialised by each save record: `className` (the type name written in the file) and
// `fields` (its members in file order).
template <class Record> struct SaveRecordLayout;

// Copies between a record and a store whose fields carry the members' names: one pair of
// functions per record, made from the record's member list `LIST`.
#define VORTELAN_FIELD_TO_RECORD(type, name, fresh) record.name = store.name;
#define VORTELAN_FIELD_FROM_RECORD(type, name, fresh) store.name = record.name;
// `Record` names a type here, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VORTELAN_RECORD_COPIES(Record, LIST)                                                                           \
  template <class Store> void copyToRecord(const Store& store, Record& record) {                                       \
    LIST(VORTELAN_FIELD_TO_RECORD)                                                                                     \
  }                                                                                                                    \
  template <class Store> void copyFromRecord(const Record& record, Store& store) {                                     \
    LIST(VORTELAN_FIELD_FROM_RECORD)                                                                                   \
  }
// NOLINTEND(bugprone-macro-parentheses)

// The values an int32 member can take in the game, so that a save edited by hand cannot feed
// the game numbers its sums were never meant for.
template <class Record> struct SaveRange {
  std::string_view name;
  std::int32_t Record::*member;
  std::int32_t low;
  std::int32_t high;
};

// Specialised by a save record whose members have ranges: `ranges`, checked on every load.
template <class Record> struct SaveRecordRanges { static constexpr std::array<SaveRange<Record>, 0> ranges{}; };

} // namespace game
