#pragma once
// How a script names an object: by its name, or, where that is not unique, by a path of names
// "A/B/C": an object named C with an ancestor named B that has an ancestor named A (any number
// of objects may stand between them). Every object of the World counts, active or not; objects
// being destroyed do not.

#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

class GameObject;
class World;

/// The names from the root down to `object`, joined by '/': a path that names it.
std::string FullPath(const GameObject& object);

/// Every object `path` names, in creation order of their roots, parents before children.
std::vector<GameObject*> FindByPath(World& world, std::string_view path);

/// The one object `path` names, or nullptr with `error` saying why: no object of that name
/// (listing those of that name the path's ancestors ruled out), or several (listing each one's
/// full path, so the script can name one).
GameObject* ResolvePath(World& world, std::string_view path, std::string& error);

}  // namespace omnibus
