#pragma once

#include <string>
#include <vector>

namespace drelk {

class Component;
class Element;

// The name of the element's net in the board's table; "" for none.
std::string NetNameOf(const Element& element);
// The same for each child of the component, in child order.
std::vector<std::string> ChildNetNames(const Component& component);

// Gives the element the net of that name of the board shown; a net the
// board does not have yet is added to its table, as an import adds one, and
// the current net stays the one chosen. "" gives no net. What the element
// owns (a pour's outline and hatch) takes the same net.
void TakeNetByName(Element& element, const std::string& name);
// The same for each child of the component, in child order.
void TakeChildNetsByName(Component& component, const std::vector<std::string>& names);

}  // namespace drelk
