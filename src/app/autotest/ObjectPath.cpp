#include "app/autotest/ObjectPath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace omnibus {
namespace {

/// Lists longer than this are cut short in an error: the first few tell the script's author
/// where to look.
constexpr std::size_t kMostListed = 12;

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> names;
  while (true) {
    const auto slash = path.find('/');
    names.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return names;
    path.remove_prefix(slash + 1);
  }
}

/// Whether the ancestors of `object`, nearest first, hold names[0 .. count) as a subsequence
/// read from the last.
bool AncestorsMatch(const GameObject& object, const std::vector<std::string_view>& names, std::size_t count) {
  const Transform* at = object.transform().parent();
  while (count > 0 && at != nullptr) {
    if (at->gameObject().name == names[count - 1]) --count;
    at = at->parent();
  }
  return count == 0;
}

void ForEachObject(World& world, const std::function<void(GameObject&)>& visit) {
  std::vector<GameObject*> roots;
  world.GetRootObjects(roots);
  const std::function<void(GameObject&)> walk = [&](GameObject& object) {
    if (object.IsDestroyed()) return;
    visit(object);
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) walk(t.GetChild(i).gameObject());
  };
  for (GameObject* root : roots) walk(*root);
}

/// The objects' full paths, each once with how many objects share it, in order of first sight.
std::string Listed(const std::vector<GameObject*>& objects) {
  std::vector<std::pair<std::string, int>> paths;
  for (const GameObject* object : objects) {
    std::string path = FullPath(*object);
    const auto same = std::find_if(paths.begin(), paths.end(), [&path](const auto& seen) { return seen.first == path; });
    if (same != paths.end()) {
      ++same->second;
    } else {
      paths.emplace_back(std::move(path), 1);
    }
  }
  std::string list;
  for (std::size_t i = 0; i < paths.size() && i < kMostListed; ++i) {
    list += (i == 0 ? "" : ", ") + paths[i].first;
    if (paths[i].second > 1) list += " (" + std::to_string(paths[i].second) + " objects of that path)";
  }
  if (paths.size() > kMostListed) list += ", and " + std::to_string(paths.size() - kMostListed) + " more";
  return list;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

/// Letters to insert, delete or change to turn one text into the other.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

/// Letters a misspelt name may be off by and still be offered.
constexpr std::size_t kTypos = 2;

/// Objects whose name holds `name` or is held in it, or is a typo or two away, in any case:
/// what a misspelt name meant.
std::vector<GameObject*> Similar(World& world, std::string_view name) {
  const std::string wanted = Lower(name);
  std::vector<GameObject*> similar;
  ForEachObject(world, [&](GameObject& object) {
    const std::string have = Lower(object.name);
    if (have.empty()) return;
    if (have.find(wanted) != std::string::npos || wanted.find(have) != std::string::npos ||
        EditDistance(have, wanted) <= kTypos) {
      similar.push_back(&object);
    }
  });
  return similar;
}

}  // namespace

std::string FullPath(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* at = object.transform().parent(); at != nullptr; at = at->parent()) {
    path = at->gameObject().name + "/" + path;
  }
  return path;
}

std::vector<GameObject*> FindByPath(World& world, std::string_view path) {
  const std::vector<std::string_view> names = Split(path);
  std::vector<GameObject*> found;
  ForEachObject(world, [&](GameObject& object) {
    if (object.name == names.back() && AncestorsMatch(object, names, names.size() - 1)) found.push_back(&object);
  });
  return found;
}

GameObject* ResolvePath(World& world, std::string_view path, std::string& error) {
  const std::vector<GameObject*> found = FindByPath(world, path);
  if (found.size() == 1) return found.front();
  const std::string quoted = "\"" + std::string(path) + "\"";
  if (found.size() > 1) {
    const std::string first = FullPath(*found.front());
    const bool alike = std::all_of(found.begin(), found.end(), [&first](const GameObject* o) { return FullPath(*o) == first; });
    error = quoted + " names " + std::to_string(found.size()) + " objects: " + Listed(found) +
            (alike ? "; names cannot tell them apart" : "; name one by a path of its ancestors' names");
    return nullptr;
  }
  const std::string_view last = Split(path).back();
  const std::vector<GameObject*> named = FindByPath(world, last);
  if (named.empty()) {
    const std::vector<GameObject*> similar = Similar(world, last);
    error = "no object named " + quoted + (similar.empty() ? "" : "; similar names: " + Listed(similar));
  } else {
    error = "no object named " + quoted + "; objects named \"" + std::string(last) + "\": " + Listed(named);
  }
  return nullptr;
}

}  // namespace omnibus
