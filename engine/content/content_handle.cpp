/*
 * Gives callers a view of one catalogue operation through its shared state. Accessors fall back to
 * a neutral value when there is no state, so a default handle can be queried without a check.
 * Callbacks wait in the state until it is done; later ones go through the catalogue's queue.
 */
#include "engine/content/content_handle.h"

#include "engine/content/detail/content_detail.h"

namespace engine {
namespace {
// The accessors return references, so their fallbacks must outlive the call.
const std::string kNoText;
const std::vector<ResourceLocation> kNoLocations;
}  // namespace

bool ContentHandle::IsValid() const { return state_ && state_->valid; }

bool ContentHandle::IsDone() const { return state_ && state_->done; }

ContentStatus ContentHandle::Status() const { return state_ ? state_->status : ContentStatus::None; }

const std::string& ContentHandle::key() const { return state_ ? state_->key : kNoText; }

const std::string& ContentHandle::error() const { return state_ ? state_->error : kNoText; }

std::shared_ptr<Asset> ContentHandle::Result() const { return state_ ? state_->asset : nullptr; }

const std::vector<ResourceLocation>& ContentHandle::Locations() const {
  return state_ ? state_->locations : kNoLocations;
}

Ref<GameObject> ContentHandle::Instance() const { return state_ ? state_->instance : Ref<GameObject>(); }

void ContentHandle::OnCompleted(std::function<void(const ContentHandle&)> callback) const {
  if (!callback || !state_ || !state_->valid) return;
  if (!state_->done) {
    state_->callbacks.push_back(std::move(callback));
    return;
  }
  // If the catalogue is gone, a callback added after completion is dropped.
  if (auto catalogue = state_->catalogue.lock()) catalogue->CallLater(state_, std::move(callback));
}

std::shared_ptr<AsyncOperation> ContentHandle::Operation() const {
  if (state_) return state_->operation;
  // Already failed, so a routine awaiting it does not hang.
  auto invalid = std::make_shared<AsyncOperation>();
  invalid->Fail("invalid content handle");
  return invalid;
}

}  // namespace engine
