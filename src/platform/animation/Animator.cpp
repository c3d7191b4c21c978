/*
 * Plays a clip in frame steps. Advance, called by AnimationSystem, first fires the events that
 * fall due, then stores the new time and applies the pose. Play and OnEnable both go through
 * Restart, which rewinds the time and event cursor and raises the generation; this is how a
 * running Advance notices that a callback changed playback. The named parameters are a separate
 * list that playback does not read.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace omnibus {

namespace {

// Indexed by the value of Type, so the names must stay in the order Int, Float, Bool.
const char* TypeName(int type) {
  static const char* const kNames[] = {"an integer", "a float", "a bool"};
  return kNames[type];
}

}  // namespace

Animator::Animator() : system_(&gameObject().world().system<AnimationSystem>()) {
  system_->Add(*this);
}

// The system holds a plain pointer to this animator, so it must leave the list before its memory
// goes.
Animator::~Animator() { system_->Remove(*this); }

// Finds the parameter or creates it. The reference lasts only until the next parameter is added,
// so the setters assign through it at once.
Animator::Parameter& Animator::Write(std::string_view name, Type type) {
  for (Parameter& parameter : parameters_) {
    if (parameter.name != name) continue;
    if (parameter.type != type) {
      throw std::invalid_argument("Animator on '" + gameObject().name + "': parameter '" +
                                  std::string(name) + "' is " +
                                  TypeName(static_cast<int>(parameter.type)) + ", not " +
                                  TypeName(static_cast<int>(type)));
    }
    return parameter;
  }
  Parameter& made = parameters_.emplace_back();
  made.name = std::string(name);
  made.type = type;
  return made;
}

const Animator::Parameter* Animator::Read(std::string_view name, Type type) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.name != name) continue;
    if (parameter.type != type) {
      throw std::invalid_argument("Animator on '" + gameObject().name + "': parameter '" +
                                  std::string(name) + "' is " +
                                  TypeName(static_cast<int>(parameter.type)) + ", not " +
                                  TypeName(static_cast<int>(type)));
    }
    return &parameter;
  }
  // Reading does not create the parameter; the getters turn null into 0 or false.
  return nullptr;
}

void Animator::SetInteger(std::string_view name, int value) {
  Write(name, Type::Int).integer = value;
}

int Animator::GetInteger(std::string_view name) const {
  const Parameter* parameter = Read(name, Type::Int);
  return parameter ? parameter->integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  Write(name, Type::Float).number = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = Read(name, Type::Float);
  return parameter ? parameter->number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) { Write(name, Type::Bool).flag = value; }

bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = Read(name, Type::Bool);
  return parameter && parameter->flag;
}

void Animator::Play(std::shared_ptr<const AnimationClip> clip) {
  // Checked before anything changes, so a clip that throws leaves the current one playing.
  if (clip) clip->Validate();
  clip_ = std::move(clip);
  Restart();
}

void Animator::BindEvent(std::string function, std::function<void()> call) {
  if (function.empty() || !call) {
    throw std::invalid_argument("Animator::BindEvent on '" + gameObject().name +
                                "': give both a function name and a call");
  }
  auto shared = std::make_shared<const std::function<void()>>(std::move(call));
  for (Binding& binding : bindings_) {
    if (binding.function == function) {
      binding.call = std::move(shared);
      return;
    }
  }
  bindings_.push_back({std::move(function), std::move(shared)});
}

void Animator::OnEnable() {
  enabledNow_ = true;
  Restart();
}

void Animator::OnDisable() { enabledNow_ = false; }

bool Animator::Runs() const { return isActiveAndEnabled() && !IsDestroyed(); }

void Animator::Restart() {
  time_ = 0;
  nextEvent_ = 0;
  // A counter also reveals a restart of the same clip, which comparing clip pointers would miss.
  ++generation_;
  ApplyPose();
}

void Animator::ApplyPose() {
  if (!clip_) return;
  Transform& transform = this->transform();
  transform.localPosition = clip_->PositionAt(time_);
  if (clip_->rotation != ClipRotation::None) {
    // The present rotation goes in as the fallback for a path without horizontal movement.
    transform.localRotation = clip_->RotationAt(time_, transform.localRotation);
  }
}

void Animator::Advance(float seconds) {
  if (!clip_) return;
  // Held here so that an event playing another clip cannot free this one mid-frame.
  const std::shared_ptr<const AnimationClip> clip = clip_;
  const unsigned long long generation = generation_;
  float target = time_ + seconds;
  if (clip->loop) {
    // With length 2, time 1.5 and a step of 1, the target is 2.5: events up to 2 fire, the target
    // drops to 0.5 and the cursor returns to 0 for the new pass. A longer step repeats this for
    // each pass.
    while (target >= clip->length) {
      if (!FireUpTo(clip->length, generation)) return;
      target -= clip->length;
      time_ = 0;
      nextEvent_ = 0;
    }
  } else {
    target = std::min(target, clip->length);
  }
  // On false the time is left alone: a restart has already set its own time and pose, which this
  // frame must not overwrite.
  if (!FireUpTo(target, generation)) return;
  time_ = target;
  ApplyPose();
}

bool Animator::FireUpTo(float until, unsigned long long generation) {
  const std::vector<AnimationEvent>& events = clip_->events;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= until) {
    // The cursor moves on before the call, so the event cannot fire twice and a restart inside the
    // call keeps its reset cursor.
    const AnimationEvent& event = events[nextEvent_++];
    // Lets the called function read the event's own time from playbackTime, not the time of the
    // previous frame.
    time_ = event.time;
    Fire(event);
    // Tested before the events are touched again, since they belong to the clip that was playing
    // when the loop began. Switching off and on again within the call is caught by the generation,
    // as Runs would be true.
    if (generation_ != generation || !Runs()) return false;
  }
  return true;
}

void Animator::Fire(const AnimationEvent& event) {
  for (const Binding& binding : bindings_) {
    if (binding.function != event.function) continue;
    const std::shared_ptr<const std::function<void()>> call = binding.call;
    (*call)();
    // The call may have added bindings and moved the vector, so the loop must not continue.
    return;
  }
  if (std::find(warned_.begin(), warned_.end(), event.function) != warned_.end()) return;
  warned_.push_back(event.function);
  Log::Warning("Animator on '" + gameObject().name + "': clip '" + clip_->name +
               "' has an event '" + event.function + "' but nothing is bound to it");
}

}  // namespace omnibus
