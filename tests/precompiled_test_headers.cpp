// The unit the tests' precompiled header (GoogleTest, GoogleMock) is made
// beside; it holds nothing of its own.
