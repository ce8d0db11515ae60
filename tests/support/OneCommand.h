// One script command built from its text as the character table builds it,
// in a list of its own, to run on a context by itself.
//
//     OneCommand reload("ReloadBullet", "2 30 1");
//     reload.run(context);
#pragma once

#include "characters/action/ActionContext.h"
#include "characters/script/Script.h"
#include "engine/task/TaskList.h"
#include "world/tables/DataTables.h"
#include "world/tables/NameDictionary.h"
#include "world/tables/TableText.h"

#include <gtest/gtest.h>

#include <string>

class OneCommand {
public:
    OneCommand(const std::string& keyword, const std::string& operands, ActionId action = ActionId::Jab1)
        : text_(operands + "\n"), list_(NameDictionary::installed()->getScriptSlotSize(), 1)
    {
        TableText table(text_.data(), text_.size());
        EXPECT_FALSE(DataTables::createScriptCommand(action, &table, &list_, keyword)) << keyword;
        EXPECT_FALSE(table.failed()) << keyword << " " << operands;
        command_ = static_cast<Script::Script*>(list_.getFirst());
        EXPECT_NE(command_, nullptr) << keyword;
    }

    // The command's answer: true holds the script here.
    bool run(ActionContext& context) const { return command_ && command_->run(context); }
    Script::Script* get() const { return command_; }

private:
    std::string text_;
    TaskList list_;
    Script::Script* command_ = nullptr;
};
