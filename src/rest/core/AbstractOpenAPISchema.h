#pragma once

#include <any>
#include <string>

namespace Com::Nortaq::ZDClient::Model {

// The base of schema models that hold one of several possible types. Such a
// model writes itself (ToJson) and is read by its static FromJson(text)
// rather than member by member.
class AbstractOpenAPISchema {
public:
    explicit AbstractOpenAPISchema(std::string schemaType) : SchemaType(std::move(schemaType)) {}
    virtual ~AbstractOpenAPISchema() = default;

    virtual const std::any& ActualInstance() const = 0;
    virtual void SetActualInstance(std::any instance) = 0;
    virtual std::string ToJson() const = 0;

    bool IsNullable = false;
    // "oneOf" or "anyOf".
    std::string SchemaType;
};

}  // namespace Com::Nortaq::ZDClient::Model
