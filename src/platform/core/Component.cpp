/*
 * Runs a behaviour's timed sequences, holding back starts and stops made during a tick so that the
 * list being walked stays intact.
 */
#include "platform/core/Component.h"

#include "platform/core/Guard.h"
#include "platform/core/SceneObject.h"

namespace hb {

Transform& Component::transform() const { return owner_->transform; }

bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInScene(); }

// The first step runs before the sequence is stored, so one that fails or finishes at once is
// never kept.
void Behaviour::startSequence(Sequence sequence) {
    auto error = sequence.resume();
    if (error) {
        logSequenceError(object().name() + "/" + type().name, error);
        return;
    }
    // Growing sequences_ during a tick could move the sequence that is running.
    if (sequence.done()) return;
    (ticking_ ? incoming_ : sequences_).push_back(std::move(sequence));
}

void Behaviour::stopAllSequences() {
    if (ticking_) {
        // The caller may itself be a step in sequences_, so destroying them waits until the walk
        // ends.
        stopAll_ = true;
        incoming_.clear();
        return;
    }
    sequences_.clear();
    incoming_.clear();
}

void Behaviour::tickSequences(float gameDelta, float realDelta, long frame) {
    ticking_ = true;
    for (std::size_t i = 0; i < sequences_.size() && !stopAll_; ++i) {
        if (!sequences_[i].tick(gameDelta, realDelta, frame)) continue;
        logSequenceError(object().name() + "/" + type().name, sequences_[i].resume());
    }
    ticking_ = false;
    // Cleared before incoming_ is merged, so a sequence started after the stop, in the same step,
    // survives.
    if (stopAll_) {
        sequences_.clear();
        stopAll_ = false;
    }
    std::erase_if(sequences_, [](const Sequence& s) { return s.done(); });
    for (auto& s : incoming_) sequences_.push_back(std::move(s));
    incoming_.clear();
}

}  // namespace hb
