#pragma once

#include <string>

namespace drelk {

// "插入元素", "倒圆角", "倒斜角" and "元素偏移": the edit-operation tool's commands.
bool IsEditOperationName(const std::string& name);
// The four area selections and "选择区域缩放".
bool IsAreaCommandName(const std::string& name);

}  // namespace drelk
