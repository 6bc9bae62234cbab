/*
 * Formats the spawn pattern's log lines, each led by the owner's name in brackets and naming the
 * template by its quoted key. A failed load is an error, since it can cost many requests; the
 * other two cases cost one request and are warnings.
 */
#include "game/spawners/spawn_pattern.h"

#include "engine/core/log.h"

namespace spawn_detail {
namespace {
std::string Quoted(const ContentReference& reference) { return "\"" + reference.ToString() + "\""; }
}  // namespace

void LogLoadFailed(const std::string& owner, const ContentReference& reference, const std::string& error,
                   std::size_t dropped) {
  // The count covers the request that began the load plus those queued behind it, so two waiting
  // requests give "3 requests dropped".
  engine::Log::Error("[" + owner + "] The template " + Quoted(reference) + " did not load (" + error + "); " +
                     std::to_string(dropped) + (dropped == 1 ? " request" : " requests") + " dropped");
}

void LogInstantiateFailed(const std::string& owner, const ContentReference& reference) {
  engine::Log::Warning("[" + owner + "] No object was made from " + Quoted(reference) + "; the request is dropped");
}

// Used before an instantiation starts, so there is no object or pending count to undo.
void LogParentGone(const std::string& owner, const ContentReference& reference) {
  engine::Log::Warning("[" + owner + "] The parent of a request for " + Quoted(reference) +
                       " is gone; the request is dropped");
}

}  // namespace spawn_detail
