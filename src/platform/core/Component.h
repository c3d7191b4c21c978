#pragma once
// A piece of a game object: data or behaviour attached with GameObject::AddComponent, owned by
// the object and freed with it.

namespace omnibus {

class GameObject;
class Transform;

class Component {
 public:
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  /// The owning object; already reachable from the derived class's constructor.
  GameObject& gameObject() const;
  Transform& transform() const;
  /// True once Destroy was called on this component or on its object (or an ancestor of it);
  /// the component stays reachable until the end of that frame.
  bool IsDestroyed() const { return destructionUnderway_ && DestroyedNow(); }

 protected:
  /// Only GameObject::AddComponent may construct components; anywhere else this throws
  /// std::logic_error.
  Component();

 private:
  friend class GameObject;
  friend class World;
  friend void Destroy(Component& component);
  friend void Destroy(GameObject& object);

  /// Hands the object being added to to the Component constructor, across the derived class's
  /// constructor arguments.
  class OwnerScope {
   public:
    explicit OwnerScope(GameObject& owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

   private:
    GameObject* previous_;
  };
  static inline GameObject* constructingOwner_ = nullptr;

  bool DestroyedNow() const;

  /// Destroy has been called since the World last finished destroying: until it is false again,
  /// some object or component may be pending destruction or being torn down. At other times
  /// (most of play) IsDestroyed, asked of every running behaviour several times a frame, answers
  /// without walking up the hierarchy. One flag, since one World exists at a time.
  static inline bool destructionUnderway_ = false;

  GameObject* gameObject_;
  bool destroyRequested_ = false;
  bool dying_ = false;  ///< Being torn down at the end of the frame; freed right after.
};

/// Destroys the object, its components and all its children at the end of the current frame
/// (or of the next frame, when called between frames): behaviours get OnDisable (those that
/// were enabled) and then OnDestroy (those that had Awake). Until then the object stays
/// reachable but no longer receives Start, Update, FixedUpdate, Invokes or routine steps.
/// Calling it again is harmless.
void Destroy(GameObject& object);
/// Removes one component at the end of the frame, with the same callbacks as above.
void Destroy(Component& component);

}  // namespace omnibus
