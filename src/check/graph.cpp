#include "check/graph.h"

#include <algorithm>

#include "check/wording.h"
#include "menufile/limits.h"
#include "messages.h"

namespace zarvo::check {

namespace {

// The submenu graph's edges by the block they leave, each block's in the walk's order.
class Leaving {
 public:
  Leaving(const Walk& walk, size_t blocks) : first_(blocks + 1, 0), edges_(walk.edges.size()) {
    for (const Edge& edge : walk.edges) ++first_[edge.from + 1];
    for (size_t b = 0; b < blocks; ++b) first_[b + 1] += first_[b];
    std::vector<size_t> at(first_.begin(), first_.end() - 1);
    for (const Edge& edge : walk.edges) edges_[at[edge.from]++] = &edge;
  }
  size_t blocks() const { return first_.size() - 1; }
  size_t count(size_t block) const { return first_[block + 1] - first_[block]; }
  const Edge& of(size_t block, size_t k) const { return *edges_[first_[block] + k]; }

 private:
  std::vector<size_t> first_;  // block b's edges are edges_[first_[b]] .. edges_[first_[b + 1] - 1]
  std::vector<const Edge*> edges_;
};

// Strongly connected components of the submenu graph (Tarjan's, without recursion):
// blocks in one component can each be opened from the others.
std::vector<size_t> components(const Leaving& leaving) {
  const size_t count = leaving.blocks();
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> index(count, kNone), low(count, 0), component(count, kNone);
  std::vector<bool> onStack(count, false);
  std::vector<size_t> stack;
  size_t counter = 0, found = 0;
  struct Frame {
    size_t node, edge;
  };
  std::vector<Frame> frames;
  for (size_t root = 0; root < count; ++root) {
    if (index[root] != kNone) continue;
    frames.assign(1, {root, 0});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = true;
    while (!frames.empty()) {
      const size_t node = frames.back().node;
      if (frames.back().edge < leaving.count(node)) {
        const size_t to = leaving.of(node, frames.back().edge++).to;
        if (index[to] == kNone) {
          index[to] = low[to] = counter++;
          stack.push_back(to);
          onStack[to] = true;
          frames.push_back({to, 0});
        } else if (onStack[to]) {
          low[node] = std::min(low[node], index[to]);
        }
        continue;
      }
      if (low[node] == index[node]) {
        size_t member;
        do {
          member = stack.back();
          stack.pop_back();
          onStack[member] = false;
          component[member] = found;
        } while (member != node);
        ++found;
      }
      frames.pop_back();
      if (!frames.empty()) low[frames.back().node] = std::min(low[frames.back().node], low[node]);
    }
  }
  return component;
}

// Every level each block is shown on along some path of submenus from the top block, with
// the first path found to it: breadth first, so the shortest, earliest items first. A
// submenu listed in a block shown on the last level says "too deep" along that path, even
// when another path shows the block higher up.
void checkDepth(const Walk& walk, const Leaving& leaving, Report& report) {
  const size_t blocks = report.blocks.size();
  if (blocks == 0) return;
  constexpr size_t kNone = static_cast<size_t>(-1);
  constexpr size_t kLevelCount = static_cast<size_t>(kLevels);
  // A state is a block on a level: block * kLevelCount + level.
  std::vector<size_t> parent(blocks * kLevelCount, kNone);
  std::vector<const Edge*> via(blocks * kLevelCount, nullptr);
  std::vector<bool> seen(blocks * kLevelCount, false);
  std::vector<size_t> queue{0};
  seen[0] = true;
  for (size_t q = 0; q < queue.size(); ++q) {
    const size_t state = queue[q];
    const size_t level = state % kLevelCount;
    if (!opensBelow(static_cast<int>(level))) continue;
    const size_t from = state / kLevelCount;
    for (size_t k = 0; k < leaving.count(from); ++k) {
      const Edge& edge = leaving.of(from, k);
      const size_t to = edge.to * kLevelCount + level + 1;
      if (seen[to]) continue;
      seen[to] = true;
      parent[to] = state;
      via[to] = &edge;
      queue.push_back(to);
    }
  }
  auto pathTo = [&](size_t state) {
    std::vector<const std::string*> steps;
    for (; parent[state] != kNone; state = parent[state]) steps.push_back(&via[state]->text);
    std::string path = printable(report.blocks[0].name);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) path += " > " + printable(**step);
    return path;
  };
  for (const Submenu& submenu : walk.submenus) {
    const size_t deepest = submenu.block * kLevelCount + kLevelCount - 1;
    if (!seen[deepest]) continue;
    addFinding(report, submenu.line, Severity::Note, Kind::TooDeep,
               says({"the submenu ", inQuotes(submenu.text), " would be a fifth level along ", pathTo(deepest),
                     "; opening it there says ", message(MSG_TOO_DEEP, ""), ", and [", shown(submenu.text),
                     "] is not shown from there"}));
  }
}

// A submenu that leads back to a block which leads to it: the menus go round. Told once
// per round, at the item that does not lead further down.
void checkCycles(const Walk& walk, const Leaving& leaving, Report& report) {
  const std::vector<size_t> component = components(leaving);
  for (const Edge& edge : walk.edges) {
    const Block& target = report.blocks[edge.to];
    if (target.level > report.blocks[edge.from].level) continue;  // leads further down
    if (component[edge.from] != component[edge.to]) continue;
    addFinding(report, edge.line, Severity::Note, Kind::Cycle,
               says({"this submenu leads back to ", shown(target.name),
                     ", which leads here; the menus go round, and Back still leads out one level at a time"}));
  }
}

}  // namespace

void checkGraph(const Walk& walk, Report& report) {
  const Leaving leaving(walk, report.blocks.size());
  checkDepth(walk, leaving, report);
  checkCycles(walk, leaving, report);
}

}  // namespace zarvo::check
