#include <QtQuickTest>

// The component modules register themselves when the application object is
// constructed; the Qt Quick tests only import them.
QUICK_TEST_MAIN(components)
