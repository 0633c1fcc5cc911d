// main.cpp: the orvane program entry.

int main() { return 0; }
