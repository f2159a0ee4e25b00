#include "platform/box_store/box_value.h"

namespace box_store {

BoxValue::BoxValue(Data data) : m_data(std::move(data)) {}

BoxValue BoxValue::integer(std::int64_t value) {
    return BoxValue(Data(value));
}

BoxValue BoxValue::text(std::string value) {
    return BoxValue(Data(std::move(value)));
}

BoxValue BoxValue::integerList(IntegerList values) {
    return BoxValue(Data(std::move(values)));
}

BoxValue BoxValue::map(Map entries) {
    return BoxValue(Data(std::move(entries)));
}

BoxValue BoxValue::recordOf(std::any object) {
    return BoxValue(Data(Record{std::move(object)}));
}

}  // namespace box_store
