/*
 * Numbers objects from 1 with an atomic counter, so objects made on different threads get
 * different ids, and turns type information into readable names.
 */
#include "engine/core/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {
std::atomic<std::uint64_t> next_id{1};
}

Object::Object() : id_(next_id++) {}

std::string TypeName(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(info.name());
}

}  // namespace engine
