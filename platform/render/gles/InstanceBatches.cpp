/*
 * Groups instances by mesh, texture and blending in two passes: `add` counts and queues them, then
 * `finish` turns the counts into offsets and copies each instance into place.
 */
#include "platform/render/gles/InstanceBatches.h"

namespace orb {

void InstanceBatches::clear() {
  batches_.clear();
  pending_.clear();
  instances_.clear();
  last_ = 0;
}

void InstanceBatches::add(const GlesMesh& mesh, GLuint texture, bool blended,
                          const MeshInstance& instance) {
  const std::size_t batch = batchOf(mesh, texture, blended);
  ++batches_[batch].count;
  pending_.push_back({batch, instance});
}

void InstanceBatches::finish() {
  // Counts of 2, 3 and 1 give firsts of 0, 2 and 5. Instances keep their order of arrival within a
  // batch.
  std::size_t first = 0;
  for (InstanceBatch& batch : batches_) {
    batch.first = first;
    first += batch.count;
    batch.count = 0;  // counts again below, as each instance is placed
  }
  instances_.resize(pending_.size());
  for (const Pending& p : pending_) {
    InstanceBatch& batch = batches_[p.batch];
    instances_[batch.first + batch.count++] = p.instance;
  }
}

std::size_t InstanceBatches::batchOf(const GlesMesh& mesh, GLuint texture, bool blended) {
  const auto matches = [&](const InstanceBatch& b) {
    return b.mesh == &mesh && b.texture == texture && b.blended == blended;
  };
  if (last_ < batches_.size() && matches(batches_[last_])) {
    return last_;
  }
  // When nothing matches, `last_` ends at the old size, which is the new batch's index.
  for (last_ = 0; last_ < batches_.size(); ++last_) {
    if (matches(batches_[last_])) {
      return last_;
    }
  }
  batches_.push_back({&mesh, texture, blended, 0, 0});
  return last_;
}

}  // namespace orb
