#pragma once

#include <vector>

#include "platform/form.h"

namespace drelk {

// The six 16 x 16 pictures of the project tree, by image number: 0 two
// pictures with an arrow, 1 a hierarchy, 2 a stack of pictures, 3 a picture,
// 4 a document with an arrow, 5 a stack of documents.
std::vector<FormImage> ProjectTreeImages();

}  // namespace drelk
